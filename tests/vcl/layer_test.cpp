// The layer's own rules, over a fake backend: what reaches the program, and when,
// is decided here and nowhere else.
#include "RadioGroupRules.h"
#include "TestForm.h"
#include "fake/FakeBackend.h"

#include "vcl/AccessKey.h"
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
    void Key(vcl::TRadioGroup& g, vcl::Word key, vcl::TShiftState shift) override {
        Peer(g).UserKey(key, shift);
    }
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
    EXPECT_TRUE(Button().UserKey(vcl::vkReturn));
    EXPECT_EQ(form->ButtonClicks, 1);
    form->Button->Enabled = false;
    EXPECT_FALSE(Button().UserKey(vcl::vkReturn));
    Button().UserClick(); // a press that was on its way as the button closed
    EXPECT_EQ(form->ButtonClicks, 1);
}

// As on the platform the program comes from, an arrow on a button moves the focus on, round
// the form in tab order, to whatever can take it; on every backend alike.
TEST_F(Layer, ArrowsOnAButtonMoveTheFocusAlongTheTabOrder) {
    const struct Case {
        vcl::Word key;
        bool groupUsable;
    } cases[] = {{vcl::vkDown, true}, {vcl::vkRight, true}, {vcl::vkUp, true},
                 {vcl::vkLeft, true}, {vcl::vkDown, false}, {vcl::vkUp, false}};
    for (const Case& c : cases) {
        form->Group->Enabled = c.groupUsable;
        form->Button->SetFocus();
        EXPECT_TRUE(Button().UserKey(c.key)) << "the platform must not move it as well";
        EXPECT_EQ(form->Group->Focused(), c.groupUsable) << static_cast<int>(c.key);
        EXPECT_EQ(form->Button->Focused(), !c.groupUsable) << static_cast<int>(c.key);
    }
    EXPECT_EQ(form->ButtonClicks + form->GroupClicks, 0) << "moving the focus picks nothing";
}

constexpr vcl::TShiftState Shift = static_cast<vcl::TShiftState>(vcl::TShift::ssShift);
constexpr vcl::TShiftState Ctrl = static_cast<vcl::TShiftState>(vcl::TShift::ssCtrl);
constexpr vcl::TShiftState Alt = static_cast<vcl::TShiftState>(vcl::TShift::ssAlt);

// What a key with its shift state does on each kind of control, decided here for every
// backend: taken by the layer (acted on, or kept from doing anything), or left to the
// platform (Tab's move along the tab order, Space's press).
TEST_F(Layer, KeysWithTheirShiftStateOnEachKindOfControl) {
    enum class On { Button, Group };
    enum class Then { Stays, Moves };
    const struct Case {
        On on;
        vcl::Word key;
        vcl::TShiftState shift;
        bool taken;
        int buttonClicks, groupClicks;
        Then focus;
    } cases[] = {
        {On::Button, vcl::vkReturn, 0, true, 1, 0, Then::Stays},
        {On::Button, vcl::vkReturn, Shift, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkReturn, Ctrl, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkReturn, Alt, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkEscape, 0, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkEscape, Shift | Ctrl, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkDown, Ctrl, true, 0, 0, Then::Moves},
        {On::Button, vcl::vkLeft, Shift, true, 0, 0, Then::Moves},
        {On::Button, vcl::vkDown, Alt, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkTab, 0, false, 0, 0, Then::Stays},
        {On::Button, vcl::vkTab, Shift, false, 0, 0, Then::Stays},
        {On::Button, vcl::vkTab, Ctrl, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkTab, Ctrl | Shift, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkTab, Alt, true, 0, 0, Then::Stays},
        {On::Button, vcl::vkSpace, 0, false, 0, 0, Then::Stays},
        {On::Button, vcl::vkSpace, Ctrl, false, 0, 0, Then::Stays},
        {On::Button, vcl::vkSpace, Alt, false, 0, 0, Then::Stays},
        {On::Group, vcl::vkDown, 0, true, 0, 1, Then::Stays},
        {On::Group, vcl::vkDown, Ctrl, true, 0, 1, Then::Stays},
        {On::Group, vcl::vkUp, Shift, true, 0, 1, Then::Stays},
        {On::Group, vcl::vkDown, Alt, true, 0, 0, Then::Stays},
        {On::Group, vcl::vkReturn, 0, true, 0, 0, Then::Stays},
        {On::Group, vcl::vkReturn, Ctrl, true, 0, 0, Then::Stays},
        {On::Group, vcl::vkEscape, 0, true, 0, 0, Then::Stays},
        {On::Group, vcl::vkTab, 0, false, 0, 0, Then::Stays},
        {On::Group, vcl::vkTab, Ctrl, true, 0, 0, Then::Stays},
        {On::Group, vcl::vkSpace, Shift, false, 0, 0, Then::Stays},
        // Ctrl with a letter is no access key: the platform's (a text box copies).
        {On::Button, vcl::vkC, Ctrl, false, 0, 0, Then::Stays},
    };
    int n = 0;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const std::string what = "case " + std::to_string(n++);
        vcl::TWinControl* control = c.on == On::Button
                                        ? static_cast<vcl::TWinControl*>(form->Button)
                                        : static_cast<vcl::TWinControl*>(form->Group);
        control->SetFocus();
        const bool taken =
            c.on == On::Button ? Button().UserKey(c.key, c.shift) : Group().UserKey(c.key, c.shift);
        EXPECT_EQ(taken, c.taken) << what;
        EXPECT_EQ(form->ButtonClicks, c.buttonClicks) << what;
        EXPECT_EQ(form->GroupClicks, c.groupClicks) << what;
        EXPECT_EQ(control->Focused(), c.focus == Then::Stays) << what;
    }
}

// A form with KeyPreview sees its controls' keys before they do; setting the key to 0
// ends it there.
TEST_F(Layer, AFormThatPreviewsKeysSeesThemFirst) {
    std::vector<std::pair<vcl::Word, vcl::TShiftState>> seen;
    form->OnKeyDown = [&](vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
        EXPECT_EQ(sender, form);
        seen.emplace_back(key, shift);
        if (key == vcl::vkC)
            key = 0;
    };
    form->Button->SetFocus();
    EXPECT_TRUE(Button().UserKey(vcl::vkReturn));
    EXPECT_TRUE(seen.empty()) << "without KeyPreview the form hears nothing";
    form->KeyPreview = true;
    EXPECT_TRUE(Button().UserKey(vcl::vkReturn));
    EXPECT_TRUE(Button().UserKey(vcl::vkC, Ctrl)) << "set to 0, the key is taken";
    form->Group->SetFocus();
    EXPECT_FALSE(Group().UserKey(vcl::vkTab, Shift));
    using Seen = std::vector<std::pair<vcl::Word, vcl::TShiftState>>;
    EXPECT_EQ(seen, (Seen{{vcl::vkReturn, 0}, {vcl::vkC, Ctrl}, {vcl::vkTab, Shift}}));
    EXPECT_EQ(form->ButtonClicks, 2) << "a key the handler lets through goes on";
}

TEST(AccessKeys, AnAmpersandMarksTheNextCharacterAndTwoStandForOne) {
    const struct Case {
        const char* caption;
        vcl::TShownCaption shown;
    } cases[] = {
        {"&Beta", {"Beta", 0}},
        {"Beta", {"Beta", -1}},
        {"A&&B", {"A&B", -1}},
        {"Save && &go", {"Save & go", 7}},
        {"&&&x", {"&x", 1}},
        {"&a&b", {"ab", 0}},
        {"Trailing&", {"Trailing", -1}},
        {"&", {"", -1}},
        {"Да &Нет", {"Да Нет", 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vcl::ShownCaption(c.caption), c.shown) << c.caption;
    EXPECT_TRUE(vcl::IsAccel('B', "&beta"));
    EXPECT_TRUE(vcl::IsAccel('2', "Step &2"));
    EXPECT_FALSE(vcl::IsAccel('B', "A&&B"));
    EXPECT_FALSE(vcl::IsAccel('N', "Да &Нет")) << "a Cyrillic letter is no Latin key";
}

// Every kind of caption shows its text without the marks and its access key, and the key
// acts as on the platform: a button is pressed, a group's caption focuses the group, an
// answer's chooses it; with Alt always, alone where the focused control takes no typing.
TEST_F(Layer, AccessKeysOfEveryCaptionKind) {
    form->Button->Caption = "&Press me";
    form->Group->Caption = "P&ick";
    form->Group->SetItems({"One", "T&wo", "Th&ree"});
    form->Label->Caption = "&Label && more";
    EXPECT_EQ(Button().Text, "Press me");
    EXPECT_EQ(Button().AccessKey, 0);
    EXPECT_EQ(Group().Text, "Pick");
    EXPECT_EQ(Group().AccessKey, 1);
    EXPECT_EQ(Group().Items, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(Group().ItemKeys, (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Text, "Label & more");
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").AccessKey, 0);
    EXPECT_EQ(form->Label->Caption(), "&Label && more") << "the caption keeps its marks";

    form->Group->SetFocus();
    EXPECT_TRUE(Group().UserKey('P', Alt));
    EXPECT_EQ(form->ButtonClicks, 1);
    form->Group->SetFocus();
    EXPECT_TRUE(Group().UserKey('W', Alt));
    EXPECT_EQ(form->Group->ItemIndex(), 1);
    EXPECT_EQ(Group().FocusedItem(), 1);
    EXPECT_EQ(form->GroupClicks, 1);
    form->Button->SetFocus();
    EXPECT_TRUE(Button().UserKey('I', Alt));
    EXPECT_EQ(Group().FocusedItem(), 1) << "the group's caption focuses its chosen answer";
    EXPECT_TRUE(Group().UserKey('R')) << "an answer takes no typing";
    EXPECT_EQ(form->Group->ItemIndex(), 2);
    EXPECT_EQ(form->GroupClicks, 2);
    EXPECT_FALSE(Group().UserKey('P', Ctrl)) << "Ctrl with a letter is no access key";
    EXPECT_FALSE(Group().UserKey('L', Alt)) << "a label has nothing to act on";
    EXPECT_FALSE(Group().UserKey('X', Alt)) << "no caption has it: the platform's";
    form->Button->Enabled = false;
    EXPECT_FALSE(Group().UserKey('P', Alt)) << "a disabled button takes no access key";
    EXPECT_EQ(form->ButtonClicks, 1);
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
