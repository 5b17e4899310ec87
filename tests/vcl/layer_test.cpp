// The layer's own rules, over a fake backend: what reaches the program, and when,
// is decided here and nowhere else.
#include "RadioGroupRules.h"
#include "TestForm.h"
#include "fake/FakeBackend.h"

#include "vcl/Exceptions.h"
#include "vcl/Resources.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

namespace {

using fake::Fake;
using fake::FakeButton;
using fake::FakeForm;
using fake::FakeRadioGroup;
using vcl::Application;
using vcl::TKey;

class Layer : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TTestForm(Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
    }
    void TearDown() override {
        Application->DestroyForms();
        Fake().Errors.clear();
    }
    FakeRadioGroup& Group() { return Fake().Peer<FakeRadioGroup>("Group"); }
    FakeButton& Button() { return Fake().Peer<FakeButton>("Button"); }
    FakeForm& Window() { return Fake().Peer<FakeForm>("Form"); }

    TTestForm* form = nullptr;
};

class FakeUser : public radio_rules::TUser {
public:
    void Click(vcl::TRadioGroup& g, int item) override { Peer(g).UserClick(item); }
    void Key(vcl::TRadioGroup& g, TKey key) override { Peer(g).UserKey(key); }
    int Checked(const vcl::TRadioGroup& g) override { return Peer(g).Checked; }
    int FocusedItem(const vcl::TRadioGroup& g) override { return Peer(g).FocusedItem(); }
    int TabStop(const vcl::TRadioGroup& g) override { return Peer(g).TabStop; }

private:
    static FakeRadioGroup& Peer(const vcl::TRadioGroup& g) {
        return Fake().Peer<FakeRadioGroup>(g.Name());
    }
};

TEST_F(Layer, RadioGroupRules) {
    for (const radio_rules::TRule& rule : radio_rules::Rules()) {
        TearDown();
        SetUp();
        FakeUser user;
        radio_rules::Check(rule, *form->Group, form->GroupClicks, user);
    }
}

TEST_F(Layer, EnterPressesTheFocusedButtonOnly) {
    form->Button->SetFocus();
    EXPECT_TRUE(Button().UserKey(TKey::Enter));
    EXPECT_EQ(form->ButtonClicks, 1);
    form->Button->Enabled = false;
    EXPECT_FALSE(Button().UserKey(TKey::Enter));
    Button().UserClick(); // a press that was on its way as the button closed
    EXPECT_EQ(form->ButtonClicks, 1);
}

// As on the platform the program comes from, an arrow on a button moves the focus on, round
// the form in tab order, to whatever can take it; on every backend alike.
TEST_F(Layer, ArrowsOnAButtonMoveTheFocusAlongTheTabOrder) {
    const struct Case {
        TKey key;
        bool groupUsable;
    } cases[] = {{TKey::Down, true}, {TKey::Right, true}, {TKey::Up, true},
                 {TKey::Left, true}, {TKey::Down, false}, {TKey::Up, false}};
    for (const Case& c : cases) {
        form->Group->Enabled = c.groupUsable;
        form->Button->SetFocus();
        EXPECT_TRUE(Button().UserKey(c.key)) << "the platform must not move it as well";
        EXPECT_EQ(form->Group->Focused(), c.groupUsable) << static_cast<int>(c.key);
        EXPECT_EQ(form->Button->Focused(), !c.groupUsable) << static_cast<int>(c.key);
    }
    EXPECT_EQ(form->ButtonClicks + form->GroupClicks, 0) << "moving the focus picks nothing";
}

TEST_F(Layer, PointerMovesReachTheFormOnlyWhereNoVisibleControlIs) {
    struct Case {
        const char* where;
        int x, y;
        bool reaches;
    } cases[] = {
        {"the bare surface", 300, 120, true},
        {"the label", 251, 31, false},
        {"the group", 10, 10, false},
        {"the button", 110, 210, false},
    };
    for (const Case& c : cases) {
        const int before = form->Moves;
        Window().UserMove(c.x, c.y);
        EXPECT_EQ(form->Moves - before, c.reaches ? 1 : 0) << c.where;
    }
    form->Label->Visible = false;
    Window().UserMove(251, 31);
    EXPECT_EQ(form->Moves, 2) << "a hidden label covers nothing";
}

TEST_F(Layer, FontsReachEachPeerOnceTheDesignIsRead) {
    EXPECT_EQ(Group().FontsApplied, 1);
    EXPECT_TRUE(Group().Font.Style.Contains(vcl::TFontStyle::fsBold));
    EXPECT_EQ(Group().Font.Color, vcl::clNavy);
    EXPECT_EQ(Button().FontsApplied, 1);
}

// The system's colours, as a scheme sets them: the face, its text, the high-contrast flag.
struct TScheme {
    const char* name;
    vcl::TColor face;
    vcl::TColor text;
    bool highContrast;
};

void UseScheme(const TScheme& scheme) {
    Fake().Face = scheme.face;
    Fake().Text = scheme.text;
    Fake().HighContrastOn = scheme.highContrast;
}

TEST_F(Layer, FixedTextColoursGiveWayToTheSystemsWhereTheSchemeMakesThemHardToRead) {
    const TScheme normal{"normal", 0xF5F5F5, vcl::clBlack, false};
    const TScheme classic{"classic", 0xC0C0C0, vcl::clBlack, false};
    const TScheme black{"black, flag unreported", vcl::clBlack, vcl::clWhite, false};
    const TScheme blackFlag{"black, high contrast", vcl::clBlack, vcl::clWhite, true};
    const TScheme whiteFlag{"white, high contrast", vcl::clWhite, vcl::clBlack, true};
    const TScheme white{"white, flag unreported", vcl::clWhite, vcl::clBlack, false};
    const TScheme dark{"dark grey", 0x404040, 0xE0E0E0, false};
    const struct {
        const TScheme& scheme;
        vcl::TColor design;
        vcl::TColor shown;
    } cases[] = {
        // The normal schemes change nothing, red's 3.7:1 on a light face included: it
        // is better there than on the classic face the designs were drawn on.
        {normal, vcl::clNavy, vcl::clNavy},
        {normal, vcl::clBlue, vcl::clBlue},
        {normal, vcl::clRed, vcl::clRed},
        {classic, vcl::clRed, vcl::clRed},
        {classic, vcl::clWindowText, vcl::clWindowText},
        // Black: navy (1.3:1) and blue (2.4:1) give way; red keeps 5.3:1 and stays red,
        // so that the total and verdict stand out.
        {black, vcl::clNavy, vcl::clWindowText},
        {black, vcl::clBlue, vcl::clWindowText},
        {black, vcl::clRed, vcl::clRed},
        {blackFlag, vcl::clRed, vcl::clRed},
        {black, vcl::clWindowText, vcl::clWindowText},
        // With the flag every fixed colour below 4.5:1 gives way; without it red's
        // 4.0:1 on white is still better than the design's.
        {whiteFlag, vcl::clRed, vcl::clWindowText},
        {whiteFlag, vcl::clNavy, vcl::clNavy},
        {white, vcl::clRed, vcl::clRed},
        {dark, vcl::clNavy, vcl::clWindowText},
        {dark, vcl::clWhite, vcl::clWhite},
    };
    auto& label = Fake().Peer<fake::FakeLabel>("Label");
    for (const auto& c : cases) {
        UseScheme(c.scheme);
        vcl::TFont font = form->Label->Font();
        font.Color = c.design;
        form->Label->SetFont(font);
        EXPECT_EQ(label.Font.Color, c.shown)
            << c.scheme.name << ", design " << std::hex << c.design;
        EXPECT_EQ(form->Label->Font().Color, c.design) << "the design's colour stays the control's";
    }
    UseScheme(normal);
}

TEST_F(Layer, AChangeOfSchemeWhileRunningReachesEveryControlAndTheFace) {
    const TScheme black{"black", vcl::clBlack, vcl::clWhite, false};
    const TScheme normal{"normal", 0xF5F5F5, vcl::clBlack, false};
    const vcl::TFont design = Group().Font;
    EXPECT_EQ(design, form->Group->Font()) << "the normal scheme shows the design's font as it is";
    UseScheme(black);
    const int fonts = Group().FontsApplied;
    Window().Color = 0;
    Window().SchemeChanged();
    EXPECT_EQ(Group().Font.Color, vcl::clWindowText);
    EXPECT_GT(Group().FontsApplied, fonts);
    EXPECT_EQ(Window().Color, vcl::clBtnFace) << "the face is shown again, in the system's colour";
    UseScheme(normal);
    Window().SchemeChanged();
    EXPECT_EQ(Group().Font, design);
}

TEST_F(Layer, ScalingKeepsTheEdgesWhereTheDesignPutsThem) {
    // The motor group ends at the form's client edge (352 + 217 = 569); at 20/13 the
    // edge is at 875, where 542 + 334 would have been one pixel over.
    form->Button->SetBounds(352, 24, 217, 177);
    form->Button->ScaleBy(20, 13);
    EXPECT_EQ(form->Button->Left(), 542);
    EXPECT_EQ(form->Button->Left() + form->Button->Width(), 875);
    EXPECT_EQ(form->Button->Top() + form->Button->Height(), 309); // 201 * 20 / 13
}

TEST_F(Layer, LaterFormsBelongToTheMainForm) {
    Application->DestroyForms();
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    const auto forms = [] {
        std::vector<FakeForm*> all;
        for (fake::FakeBase* p : Fake().Peers)
            if (auto* f = dynamic_cast<FakeForm*>(p))
                all.push_back(f);
        return all;
    };
    EXPECT_TRUE(forms().empty()) << "no window before a form is first shown";
    // Shown before the main form, a later form still belongs to it.
    second->Show();
    ASSERT_EQ(forms().size(), 2u);
    EXPECT_EQ(forms()[0]->Owner, nullptr);
    EXPECT_EQ(forms()[1]->Owner, forms()[0]);
    EXPECT_EQ(forms()[1]->Icon, "MAINICON");
}

TEST_F(Layer, AnOwnerNeverDeletesAComponentItDidNotMake) {
    // Made on the stack with an owner: the owner going first only lets go of it.
    auto* owner = new TTestForm(Application);
    owner->LoadFrom("test.dfm", TestDesign);
    {
        vcl::TLabel onStack(*owner);
        onStack.SetName("OnStack");
        EXPECT_EQ(onStack.Owner(), owner);
        delete owner;
        EXPECT_EQ(onStack.Owner(), nullptr);
    } // and going itself later is its only destruction
    auto* other = new TTestForm(Application);
    other->LoadFrom("test.dfm", TestDesign);
    const int before = other->ComponentCount();
    {
        vcl::TLabel onStack(*other);
        EXPECT_EQ(other->ComponentCount(), before + 1);
    }
    EXPECT_EQ(other->ComponentCount(), before) << "going first, it leaves its owner";
}

TEST(LayerForms, AHiddenFormHasNoWindowsAndShowsItsWholeStateWhenFirstShown) {
    auto* form = new TTestForm(Application);
    form->LoadFrom("test.dfm", TestDesign);
    form->Group->ItemIndex = 2;
    form->Group->Enabled = false;
    form->Label->Caption = "Changed while hidden";
    form->Button->AccessibleDescription = "said with the button";
    EXPECT_TRUE(Fake().Peers.empty());
    EXPECT_FALSE(form->Button->CanFocus());
    form->Show();
    auto& group = Fake().Peer<FakeRadioGroup>("Group");
    EXPECT_EQ(group.Checked, 2);
    EXPECT_EQ(group.TabStop, 2);
    EXPECT_FALSE(group.Enabled);
    EXPECT_EQ(group.Items.size(), 3u);
    EXPECT_EQ(group.FontsApplied, 1);
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Text, "Changed while hidden");
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Width, 6 * 20) << "sized to its text";
    EXPECT_EQ(Fake().Peer<FakeButton>("Button").Description, "said with the button");
    EXPECT_EQ(Fake().Peer<FakeForm>("Form").TabOrder.size(), 2u);
    Application->DestroyForms();
}

TEST(LayerForms, MinimizeAndMaximizeComeOnlyWithTheSystemMenu) {
    using vcl::TBorderIcon;
    const auto bits = [](std::initializer_list<TBorderIcon> icons) {
        vcl::TBorderIcons b = 0;
        for (TBorderIcon i : icons)
            b |= static_cast<vcl::TBorderIcons>(i);
        return b;
    };
    struct Case {
        const char* design;
        vcl::TBorderIcons shown;
    } cases[] = {
        {"[biSystemMenu, biMinimize]", bits({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize})},
        {"[biMinimize, biMaximize]", 0},
        {"[]", 0},
    };
    for (const Case& c : cases) {
        auto* form = new TTestForm(Application);
        std::string design = TestDesign;
        design.insert(design.find("  TextHeight"),
                      std::string("  BorderIcons = ") + c.design + "\n");
        form->LoadFrom("test.dfm", design);
        form->Show();
        EXPECT_EQ(Fake().Peer<FakeForm>("Form").BorderIcons, c.shown) << c.design;
        Application->DestroyForms();
    }
}

TEST(LayerForms, AWindowKeepsItsPlaceWhereItFitsAndElseMovesJustEnoughToBeSeen) {
    // The test form's frame is 408 x 327 at 10, 20.
    struct Case {
        const char* screen;
        vcl::TRect area;
        int left, top;
    } cases[] = {
        {"a large screen", {0, 0, 1280, 1024}, 10, 20},
        {"just large enough", {0, 0, 418, 347}, 10, 20},
        {"too narrow", {0, 0, 400, 1024}, 0, 20},
        {"too low", {0, 0, 1280, 300}, 10, 0},
        {"a panel above", {0, 40, 1280, 984}, 10, 40},
        {"a second screen's area", {100, 0, 1180, 1024}, 100, 20},
        {"narrower and shorter", {0, 0, 412, 340}, 4, 13},
    };
    for (const Case& c : cases) {
        Fake().Screen = c.area;
        auto* form = new TTestForm(Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
        EXPECT_EQ(form->Left(), c.left) << c.screen;
        EXPECT_EQ(form->Top(), c.top) << c.screen;
        EXPECT_EQ(Fake().Peer<FakeForm>("Form").Left, c.left) << c.screen;
        Application->DestroyForms();
    }
    Fake().Screen = {0, 0, 1280, 1024};
}

} // namespace

// The design that CreateForm finds by class name.
static const vcl::TResourceRegistration design("TTESTFORM", "test.dfm", TestDesign);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vcl::Application->Initialize();
    const int result = RUN_ALL_TESTS();
    vcl::Application->Finalize();
    return result;
}
