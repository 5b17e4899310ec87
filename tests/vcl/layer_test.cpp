// The layer's own rules, over a fake backend: what reaches the program, and when,
// is decided here and nowhere else.
#include "RadioGroupRules.h"
#include "TabRules.h"
#include "TestForm.h"
#include "fake/FakeBackend.h"

#include "vcl/AccessKey.h"
#include "vcl/Exceptions.h"
#include "vcl/Resources.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using fake::Fake;
using fake::FakeButton;
using fake::FakeForm;
using fake::FakeRadioGroup;
using vcl::Application;

// Holds one loaded and shown TTestForm for each test. The accessors look the peers up by component
// name on each call, so they still work after a test has called TearDown and SetUp itself to start
// afresh. A reference kept across such a restart would not.
class Layer : public ::testing::Test {
protected:
    // The order matters: the controls get their peers when the form is first shown, so Group(),
    // Button() and Window() have nothing to find before Show.
    void SetUp() override {
        form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
    }
    // Application owns the form and deletes it here, so `form` must not be used again until the
    // next SetUp. The fake is shared by the whole program, so its error list is emptied for the
    // next test.
    void TearDown() override {
        Application->DestroyForms();
        Fake().Errors.clear();
    }
    FakeRadioGroup& Group() { return Fake().Peer<FakeRadioGroup>("Group"); }
    FakeButton& Button() { return Fake().Peer<FakeButton>("Button"); }
    FakeForm& Window() { return Fake().Peer<FakeForm>("Form"); }

    TTestForm* form = nullptr;
};

// Lets the shared radio group rules act as a user on the fake backend. The rules know the
// TRadioGroup and the TUser interface; this class turns each call into a report from, or a
// question to, the peer with that group's name.
class FakeUser : public radio_rules::TUser {
public:
    void Click(vcl::TRadioGroup& g, int item) override { Peer(g).UserClick(item); }
    void Key(vcl::TRadioGroup& g, vcl::Word key, vcl::TShiftState shift) override {
        Peer(g).UserKey(key, shift);
    }
    int Checked(const vcl::TRadioGroup& g) override { return Peer(g).Checked; }
    int FocusedItem(const vcl::TRadioGroup& g) override { return Peer(g).FocusedItem(); }

private:
    // Takes a const group yet gives a peer that can be acted on, because the peer is found in the
    // fake by name and not reached through the group.
    static FakeRadioGroup& Peer(const vcl::TRadioGroup& g) {
        return Fake().Peer<FakeRadioGroup>(g.Name());
    }
};

TEST_F(Layer, RadioGroupRules) {
    // Each rule gets a new form, so neither the chosen answer nor the click count of one rule
    // leaks into the next. TearDown comes first because the fixture has already made a form before
    // the test body runs.
    for (const radio_rules::TRule& rule : radio_rules::Rules()) {
        TearDown();
        SetUp();
        FakeUser user;
        radio_rules::Check(rule, *form->Group, form->GroupClicks, user);
    }
}

// The user at the fake peers: each Tab makes one focus change, and the window is told to
// show the focus cues.
class FakeTabUser : public tab_rules::TUser {
public:
    // Measures one key press from both sides: the log's size is taken before the key, and must be
    // exactly one larger after it. Two entries would mean that the focus passed through another
    // control on its way.
    void Tab(bool backwards) override {
        const std::size_t changes = Fake().FocusLog.size();
        // Cleared first, so that finding it set at the end proves that this key set it and not an
        // earlier Tab.
        Fake().Peer<FakeForm>("Form").FocusCues = false;
        // The key goes to whichever peer holds the focus now, so the walk follows the layer's own
        // moves. A true result means that the layer took the key; were it false, the platform
        // would handle Tab too and the focus could move twice.
        EXPECT_TRUE(Fake().Focus->UserKey(vcl::vkTab, backwards ? Shift : 0))
            << "the platform must not move it as well";
        EXPECT_EQ(Fake().FocusLog.size(), changes + 1) << "one focus change";
        EXPECT_TRUE(Fake().Peer<FakeForm>("Form").FocusCues);
    }
    std::string Focused() override { return Fake().FocusStop; }
    std::string Text(const vcl::TMemo& memo) override {
        return Fake().Peer<fake::FakeMemo>(memo.Name()).Text;
    }

private:
    static constexpr vcl::TShiftState Shift = static_cast<vcl::TShiftState>(vcl::TShift::ssShift);
};

// Uses its own form and not the fixture's, so it loads, shows and destroys that form itself.
// FakeTabUser looks for a window named "Form", so the tab design's form has to carry that name.
TEST(LayerTab, WalksTheTabOrderForwardAndBack) {
    auto* form = vcl::TComponent::Create<tab_rules::TTabForm>(*Application);
    form->LoadFrom("tab.dfm", tab_rules::TabDesign);
    form->Show();
    FakeTabUser user;
    // CheckWalk does the walking through the user object; the text it returns is printed, so that
    // the log shows the walk even when the test passes.
    std::printf("fake tab walk: %s\n", tab_rules::CheckWalk(*form, user).c_str());
    Application->DestroyForms();
}

// Follows one counter through three reports: Enter on the usable button brings it to 1, and
// neither Enter nor a click on the disabled button may raise it. The key is then also left
// untaken, which is what the false result says.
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
    // With the group usable, the four arrows lead from the button to it, whichever way round the
    // form they go. With the group disabled, the walk passes it by and comes round to the button
    // itself, and the arrow is still taken.
    const struct Case {
        vcl::Word key;
        bool groupUsable;
    } cases[] = {{vcl::vkDown, true}, {vcl::vkRight, true}, {vcl::vkUp, true},
                 {vcl::vkLeft, true}, {vcl::vkDown, false}, {vcl::vkUp, false}};
    for (const Case& c : cases) {
        // Set before the button is focused: the group holds the focus after a pass in which it was
        // usable, and disabling it then sends the focus on by itself. SetFocus afterwards gives
        // each pass the same starting point.
        form->Group->Enabled = c.groupUsable;
        form->Button->SetFocus();
        EXPECT_TRUE(Button().UserKey(c.key)) << "the platform must not move it as well";
        EXPECT_EQ(form->Group->Focused(), c.groupUsable) << static_cast<int>(c.key);
        EXPECT_EQ(form->Button->Focused(), !c.groupUsable) << static_cast<int>(c.key);
    }
    EXPECT_EQ(form->ButtonClicks + form->GroupClicks, 0) << "moving the focus picks nothing";
}

// Each TShift value serves as a bit of TShiftState, so the constants can be joined, as in Shift |
// Ctrl, and 0 means that no such key is down.
constexpr vcl::TShiftState Shift = static_cast<vcl::TShiftState>(vcl::TShift::ssShift);
constexpr vcl::TShiftState Ctrl = static_cast<vcl::TShiftState>(vcl::TShift::ssCtrl);
constexpr vcl::TShiftState Alt = static_cast<vcl::TShiftState>(vcl::TShift::ssAlt);

// What a key with its shift state does on each kind of control, decided here for every
// backend: taken by the layer (acted on, or kept from doing anything), or left to the
// platform (Space's press, a text box's copy).
TEST_F(Layer, KeysWithTheirShiftStateOnEachKindOfControl) {
    enum class On { Button, Group };
    // Moves says just that the control lost the focus, not where it went; the tab walk and the
    // arrow test check the destination.
    enum class Then { Stays, Moves };
    // Reading a row: {Button, vkDown, Alt, true, 0, 0, Stays} is a key that the layer takes and
    // lets do nothing, so the platform cannot act on it either. {Button, vkSpace, 0, false, 0, 0,
    // Stays} is left to the platform; the fake does not press the button for it, hence the 0
    // clicks.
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
        {On::Button, vcl::vkTab, 0, true, 0, 0, Then::Moves},
        {On::Button, vcl::vkTab, Shift, true, 0, 0, Then::Moves},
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
        {On::Group, vcl::vkTab, 0, true, 0, 0, Then::Moves},
        {On::Group, vcl::vkTab, Shift, true, 0, 0, Then::Moves},
        {On::Group, vcl::vkTab, Ctrl, true, 0, 0, Then::Stays},
        {On::Group, vcl::vkSpace, Shift, false, 0, 0, Then::Stays},
        // Ctrl with a letter is no access key: the platform's (a text box copies).
        {On::Button, vcl::vkC, Ctrl, false, 0, 0, Then::Stays},
    };
    int n = 0;
    // A new form for each row lets the click counts be compared as they are, without subtracting
    // what earlier rows added.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // The number is the row's place in the table counted from 0, so "case 0" is the plain
        // Enter on the button. Adding a row in the middle renumbers those after it.
        const std::string what = "case " + std::to_string(n++);
        // The casts give both branches of the conditional one type: a TButton pointer and a
        // TRadioGroup pointer do not convert to each other, only to their common base.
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
    // The key comes by reference, and that is how a handler stops it: the layer looks at the value
    // once the handler has returned. The pair is stored before the key is changed, so the C
    // appears in `seen` although it went no further.
    form->OnKeyDown = [&](vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift) {
        EXPECT_EQ(sender, form);
        seen.emplace_back(key, shift);
        if (key == vcl::vkC)
            key = 0;
    };
    form->Button->SetFocus();
    EXPECT_TRUE(Button().UserKey(vcl::vkReturn));
    EXPECT_TRUE(seen.empty()) << "without KeyPreview the form hears nothing";
    // From here on the handler hears the keys. The Enter before this line pressed the button
    // without being seen, so at the end the button has two clicks while `seen` holds only one
    // Enter.
    form->KeyPreview = true;
    EXPECT_TRUE(Button().UserKey(vcl::vkReturn));
    EXPECT_TRUE(Button().UserKey(vcl::vkC, Ctrl)) << "set to 0, the key is taken";
    // The preview belongs to the form, not to one control: a key reported by the group's peer goes
    // through the same handler, with its shift state.
    form->Group->SetFocus();
    EXPECT_TRUE(Group().UserKey(vcl::vkTab, Shift));
    using Seen = std::vector<std::pair<vcl::Word, vcl::TShiftState>>;
    EXPECT_EQ(seen, (Seen{{vcl::vkReturn, 0}, {vcl::vkC, Ctrl}, {vcl::vkTab, Shift}}));
    EXPECT_EQ(form->ButtonClicks, 2) << "a key the handler lets through goes on";
}

TEST(AccessKeys, AnAmpersandMarksTheNextCharacterAndTwoStandForOne) {
    // The number is the place of the access key in the shown text, from 0, or -1 for none. "Save
    // && &go" becomes "Save & go", where the g stands at 7. In "&a&b" the first mark wins and the
    // second is dropped. Places count bytes of UTF-8: in "Да &Нет" two letters of two bytes and a
    // space come before the Н, which gives 5.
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
    // The key is given as a capital, as a key code is, and matches a small letter in the caption.
    // A doubled ampersand marks nothing, so the B after it is no access key.
    EXPECT_TRUE(vcl::IsAccel('B', "&beta"));
    EXPECT_TRUE(vcl::IsAccel('2', "Step &2"));
    EXPECT_FALSE(vcl::IsAccel('B', "A&&B"));
    EXPECT_FALSE(vcl::IsAccel('N', "Да &Нет")) << "a Cyrillic letter is no Latin key";
}

// Every kind of caption shows its text without the marks and its access key, and the key
// acts as on the platform: a button is pressed, a group's caption focuses the group, an
// answer's chooses it; with Alt always, alone where the focused control takes no typing.
TEST_F(Layer, AccessKeysOfEveryCaptionKind) {
    // Captions changed while the form is shown have to reach the peers at once, in two parts: the
    // text without marks, and the place of the access key in it.
    form->Button->Caption = "&Press me";
    form->Group->Caption = "P&ick";
    form->Group->SetItems({"One", "T&wo", "Th&ree"});
    form->Label->Caption = "&Label && more";
    EXPECT_EQ(Button().Text, "Press me");
    EXPECT_EQ(Button().AccessKey, 0);
    EXPECT_EQ(Group().Text, "Pick");
    EXPECT_EQ(Group().AccessKey, 1);
    EXPECT_EQ(Group().Items, (std::vector<std::string>{"One", "Two", "Three"}));
    // One entry for each answer, in the same order as Items: "One" has no mark, the w of "Two" is
    // at 1 and the r of "Three" at 2.
    EXPECT_EQ(Group().ItemKeys, (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Text, "Label & more");
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").AccessKey, 0);
    EXPECT_EQ(form->Label->Caption(), "&Label && more") << "the caption keeps its marks";

    form->Group->SetFocus();
    // The key is reported by the group, which has the focus, and presses the button: the search
    // covers the form's captions, not just those of the focused control. P finds "&Press me" and
    // not "P&ick", whose key is I.
    EXPECT_TRUE(Group().UserKey('P', Alt));
    EXPECT_EQ(form->ButtonClicks, 1);
    // The focus is set again, so that the next key comes from the group whatever the button's
    // press did to the focus.
    form->Group->SetFocus();
    EXPECT_TRUE(Group().UserKey('W', Alt));
    EXPECT_EQ(form->Group->ItemIndex(), 1);
    EXPECT_EQ(Group().FocusedItem(), 1);
    EXPECT_EQ(form->GroupClicks, 1);
    form->Button->SetFocus();
    // Focusing the group through its caption chooses nothing. The click count stays at the 1 that
    // W made, and the R below brings it to 2; a click reported here would make it 3.
    EXPECT_TRUE(Button().UserKey('I', Alt));
    EXPECT_EQ(Group().FocusedItem(), 1) << "the group's caption focuses its chosen answer";
    EXPECT_TRUE(Group().UserKey('R')) << "an answer takes no typing";
    EXPECT_EQ(form->Group->ItemIndex(), 2);
    EXPECT_EQ(form->GroupClicks, 2);
    EXPECT_FALSE(Group().UserKey('P', Ctrl)) << "Ctrl with a letter is no access key";
    EXPECT_FALSE(Group().UserKey('L', Alt)) << "a label has nothing to act on";
    EXPECT_FALSE(Group().UserKey('X', Alt)) << "no caption has it: the platform's";
    // The same key that pressed the button above now finds no control that can act on it, so it is
    // left to the platform and the click count stays at 1.
    form->Button->Enabled = false;
    EXPECT_FALSE(Group().UserKey('P', Alt)) << "a disabled button takes no access key";
    EXPECT_EQ(form->ButtonClicks, 1);
}

TEST_F(Layer, PointerMovesReachTheFormOnlyWhereNoVisibleControlIs) {
    // One point on the bare window and one on each of three controls. The button is designed at
    // 100, 200 with a size of 80 x 26, so 110, 210 lies well inside it.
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
        // One form serves all the rows, so its move counter keeps growing and each row looks at
        // the difference.
        const int before = form->Moves;
        Window().UserMove(c.x, c.y);
        EXPECT_EQ(form->Moves - before, c.reaches ? 1 : 0) << c.where;
    }
    // The same point that reached nothing while the label was visible now reaches the form. The
    // total of 2 is this move and the one on the bare surface.
    form->Label->Visible = false;
    Window().UserMove(251, 31);
    EXPECT_EQ(form->Moves, 2) << "a hidden label covers nothing";
}

// A peer is made at the first Show, when the whole design has been read, so it gets one complete
// font. A count above 1 would mean that the font went out in pieces, or was set again for nothing.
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

// Changes just the values that the fake system answers with and tells nobody. A shown control
// takes notice when its font is set again or when the window reports SchemeChanged, and each test
// below uses one of these two ways.
void UseScheme(const TScheme& scheme) {
    Fake().Face = scheme.face;
    Fake().Text = scheme.text;
    Fake().HighContrastOn = scheme.highContrast;
}

// Checks the rule with one label, whose font is set anew for each pair of scheme and design
// colour. The design red has about 2.2:1 on the classic face; that is the contrast which 3.7:1 on
// the light face and 4.0:1 on white are compared with.
TEST_F(Layer, FixedTextColoursGiveWayToTheSystemsWhereTheSchemeMakesThemHardToRead) {
    const TScheme normal{"normal", 0xF5F5F5, vcl::clBlack, false};
    const TScheme classic{"classic", 0xC0C0C0, vcl::clBlack, false};
    const TScheme black{"black, flag unreported", vcl::clBlack, vcl::clWhite, false};
    const TScheme blackFlag{"black, high contrast", vcl::clBlack, vcl::clWhite, true};
    const TScheme whiteFlag{"white, high contrast", vcl::clWhite, vcl::clBlack, true};
    const TScheme white{"white, flag unreported", vcl::clWhite, vcl::clBlack, false};
    const TScheme dark{"dark grey", 0x404040, 0xE0E0E0, false};
    const struct {
        // A reference to one of the schemes declared above, which live as long as the table does.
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
        // A copy of the control's font: changing its colour does nothing until SetFont hands it
        // back, and it is then that the colour to show is decided against the current scheme.
        vcl::TFont font = form->Label->Font();
        font.Color = c.design;
        form->Label->SetFont(font);
        EXPECT_EQ(label.Font.Color, c.shown)
            << c.scheme.name << ", design " << std::hex << c.design;
        EXPECT_EQ(form->Label->Font().Color, c.design) << "the design's colour stays the control's";
    }
    // The fake outlives the test, and the last row left it dark grey; later tests would get their
    // fonts decided against that. The checks above are EXPECTs, which carry on after a mismatch,
    // so this line is reached all the same.
    UseScheme(normal);
}

TEST_F(Layer, AChangeOfSchemeWhileRunningReachesEveryControlAndTheFace) {
    const TScheme black{"black", vcl::clBlack, vcl::clWhite, false};
    const TScheme normal{"normal", 0xF5F5F5, vcl::clBlack, false};
    // A copy, taken while the normal scheme is in force: the peer's own font changes below, and
    // the last check compares it with this.
    const vcl::TFont design = Group().Font;
    EXPECT_EQ(design, form->Group->Font()) << "the normal scheme shows the design's font as it is";
    UseScheme(black);
    const int fonts = Group().FontsApplied;
    // Given a value that the layer would not leave there, so that finding clBtnFace afterwards
    // proves that the face was set again by the report.
    Window().Color = 0;
    Window().SchemeChanged();
    EXPECT_EQ(Group().Font.Color, vcl::clWindowText);
    // Asks for more than before and not for an exact number: what counts is that the font was sent
    // again.
    EXPECT_GT(Group().FontsApplied, fonts);
    EXPECT_EQ(Window().Color, vcl::clBtnFace) << "the face is shown again, in the system's colour";
    // The way back works because the control still holds the design's navy and the shown colour is
    // worked out from that. Had the peer's clWindowText been stored in the control, navy would be
    // lost here.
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
    // The fixture's form goes first, so that the application starts without one and the first
    // CreateForm below supplies the main form. From here on the fixture's `form` points to a
    // deleted object and is not used.
    Application->DestroyForms();
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    // CreateForm picks the class from the pointer's type, finds the design registered under the
    // class name and sets the pointer. It shows nothing, which is why no window is found below.
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    // The fake keeps the peers of all kinds in one list; the cast picks the windows and keeps the
    // order of the list. The list is built anew at each call, so it can be asked before and after
    // Show.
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
    // Showing just the second form makes two windows, because an owned window needs its owner to
    // exist first; the main form's therefore comes at index 0. An ASSERT, as the lines below index
    // into the list.
    ASSERT_EQ(forms().size(), 2u);
    EXPECT_EQ(forms()[0]->Owner, nullptr);
    EXPECT_EQ(forms()[1]->Owner, forms()[0]);
    EXPECT_EQ(forms()[1]->Icon, "MAINICON");
}

// Counts its own destruction, to see who deletes it and how often.
class TCountedLabel : public vcl::TLabel {
public:
    ~TCountedLabel() override { ++gone_; }

protected:
    // Protected, as for other components, so that a label is made through TComponent::Create,
    // which passes the owner and the extra argument on. The counter is held by reference and has
    // to outlive the label.
    TCountedLabel(vcl::TForm& owner, int& gone) : TLabel(owner), gone_(gone) {}

private:
    int& gone_;
};

// Neither the stack, nor a smart pointer, nor a bare new can hold a component; that only
// its owner deletes it, no_bare_delete.cpp shows by not compiling.
static_assert(!std::is_constructible_v<vcl::TLabel, vcl::TForm&>);
static_assert(!std::is_constructible_v<vcl::TButton, vcl::TForm&>);
static_assert(!std::is_constructible_v<TCountedLabel, vcl::TForm&, int&>);
// Tried with the application and with the plain component base, so that neither way of naming an
// owner lets a form be made directly.
static_assert(!std::is_constructible_v<TTestForm, vcl::TApplication&>);
static_assert(!std::is_constructible_v<TTestForm, vcl::TComponent&>);

TEST_F(Layer, AnOwnerDeletesWhatItOwnsOnceAndAFormReleasedFirstLeavesIt) {
    int gone = 0;
    auto* owner = vcl::TComponent::Create<TTestForm>(*Application);
    owner->LoadFrom("test.dfm", TestDesign);
    // Counts the fixture's form and the one just made, so after the release the expected number is
    // one less and the fixture's form is still there. Both counts are read and not written out, so
    // the design may gain controls without breaking the test.
    const int forms = Application->ComponentCount();
    const int designed = owner->ComponentCount();
    auto* label = vcl::TComponent::Create<TCountedLabel>(*owner, gone);
    EXPECT_EQ(label->Owner(), owner);
    EXPECT_EQ(owner->ComponentCount(), designed + 1);
    // Deletes the form and the label with it. Both pointers are dead after this line, so the
    // checks below ask just the counter and the application.
    owner->Release(); // outside a step: at once
    EXPECT_EQ(gone, 1) << "the owner deletes it with itself";
    EXPECT_EQ(Application->ComponentCount(), forms - 1) << "released, a form leaves its owner";

    // The second round looks at the other end: the form is released before the application
    // destroys its forms. If it were still in the application's list, DestroyForms would delete it
    // once more and the count could pass 2.
    owner = vcl::TComponent::Create<TTestForm>(*Application);
    owner->LoadFrom("test.dfm", TestDesign);
    vcl::TComponent::Create<TCountedLabel>(*owner, gone);
    owner->Release();
    EXPECT_EQ(gone, 2);
    Application->DestroyForms();
    EXPECT_EQ(gone, 2) << "and is not deleted again";
}

// Two windows for the focus rules: a main one whose buttons run what a case asks, and an
// owned one whose activation focuses its button, as the About window does.
class TFocusForm : public vcl::TForm {
public:
    using TForm::TForm;
    // Ties the names in the design to members: "object First: TButton" fills First, and "OnClick =
    // Press" calls Press. The table holds pointers to members and no object, so one static table,
    // built at the first call, serves each form of the class.
    const vcl::TFormClass& FormClass() const override {
        static const vcl::TFormTable<TFocusForm> table{
            "TFocusForm",
            {{"Group", &TFocusForm::Group},
             {"First", &TFocusForm::First},
             {"Second", &TFocusForm::Second},
             {"Third", &TFocusForm::Third}},
            {{"Press", &TFocusForm::Press}, {"Pick", &TFocusForm::Pick}}};
        return table;
    }
    // The three buttons share this handler. A case that sets no OnPress leaves it empty, and
    // calling an empty std::function throws, hence the test.
    void Press(vcl::TObject*) {
        if (OnPress)
            OnPress();
    }
    void Pick(vcl::TObject*) {
        if (OnPick)
            OnPick();
    }

    // Null until the design is read, then filled through the table above. The form owns the
    // controls, so these pointers are not deleted here.
    vcl::TRadioGroup* Group = nullptr;
    vcl::TButton* First = nullptr;
    vcl::TButton* Second = nullptr;
    vcl::TButton* Third = nullptr;
    std::function<void()> OnPress, OnPick;
};

class TFocusAbout : public vcl::TForm {
public:
    using TForm::TForm;
    const vcl::TFormClass& FormClass() const override {
        static const vcl::TFormTable<TFocusAbout> table{
            "TFocusAbout",
            {{"Memo", &TFocusAbout::Memo}, {"Gut", &TFocusAbout::Gut}},
            {{"GutClick", &TFocusAbout::GutClick}, {"FormActivate", &TFocusAbout::FormActivate}}};
        return table;
    }
    // Closing hides the window and keeps the form: tests below press this button and then go on
    // using the form, its peer and its Visible.
    void GutClick(vcl::TObject*) { Close(); }
    // Focusing a control of a hidden window is an error that lands in the fake's error list. If
    // this handler ran for a window already hidden, it would add one, and the test of dropped
    // reports relies on that.
    void FormActivate(vcl::TObject*) { Gut->SetFocus(); }

    vcl::TMemo* Memo = nullptr;
    vcl::TButton* Gut = nullptr;
};

// The tab order is Group, First, Second, Third, but Second starts hidden. From First the focus
// therefore goes on to Third, unless a case shows Second before First goes. First and Second share
// one place, so one can take over from the other. Tests find the window by its object name, Main.
const std::string FocusDesign = R"(object Main: TFocusForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Main'
  TextHeight = 13
  object Group: TRadioGroup
    Left = 0
    Top = 0
    Width = 200
    Height = 150
    Caption = 'Pick'
    Items.Strings = (
      'One'
      'Two'
      'Three')
    TabOrder = 0
    OnClick = Pick
  end
  object First: TButton
    Left = 8
    Top = 200
    Width = 80
    Height = 26
    TabOrder = 1
    OnClick = Press
  end
  object Second: TButton
    Left = 8
    Top = 200
    Width = 80
    Height = 26
    Visible = False
    TabOrder = 2
    OnClick = Press
  end
  object Third: TButton
    Left = 100
    Top = 200
    Width = 80
    Height = 26
    TabOrder = 3
    OnClick = Press
  end
end
)";

// The memo comes first in tab order and the handler picks Gut. A log that holds just "Gut" after
// the first showing thus proves that OnActivate's choice was used and that the memo was not
// focused on the way.
const std::string FocusAboutDesign = R"(object About: TFocusAbout
  Left = 420
  Top = 20
  Width = 200
  Height = 200
  Caption = 'About'
  TextHeight = 13
  OnActivate = FormActivate
  object Memo: TMemo
    Left = 0
    Top = 0
    Width = 192
    Height = 120
    TabOrder = 0
  end
  object Gut: TButton
    Left = 60
    Top = 130
    Width = 75
    Height = 25
    TabOrder = 1
    OnClick = GutClick
  end
end
)";

// Where the focus goes, decided by the layer alone, and one step of the user's makes one
// focus change: the fake backend logs every change, its own ones included.
template <class P = FakeButton> P& Peer(const std::string& name) {
    // Buttons are the default kind; for another kind the caller names it, as in
    // Peer<FakeForm>("Main").
    return Fake().Peer<P>(name);
}

// Makes two windows from the registered designs, the second not yet shown. Created first, `main`
// is the main form and owns the other's window.
class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the forms are made, so that the log also holds what showing the main
        // window did to the focus; the first test below checks just that.
        Fake().FocusLog.clear();
        Application->CreateForm(main);
        Application->CreateForm(about);
        main->Show();
    }
    // Unlike Layer, this leaves the fake's errors as they are, so a test that causes one on
    // purpose has to clear it itself.
    void TearDown() override { Application->DestroyForms(); }
    // The fake platform's view of which window is active. The tests compare it with the forms' own
    // Active(), since the two are kept apart and could disagree.
    std::string ActiveWindow() const {
        return Fake().ActiveForm ? Fake().ActiveForm->Name : "none";
    }

    TFocusForm* main = nullptr;
    TFocusAbout* about = nullptr;
};

TEST_F(Focus, AWindowShownTheFirstTimeFocusesItsFirstControlOnce) {
    // The group comes first in tab order and has no chosen answer, so its first one gets the
    // focus, logged as the group's name and the answer's index from 0. A single entry means that
    // neither the window nor another control was focused before it.
    EXPECT_EQ(Fake().FocusLog, std::vector<std::string>{"Group_0"});
    EXPECT_EQ(main->ActiveControl(), main->Group);
    EXPECT_TRUE(main->Active());
}

TEST_F(Focus, OneStepMakesOneFocusChangeToWhereTheLayerSaysAndBeforeAControlGoes) {
    using Main = TFocusForm;
    using About = TFocusAbout;
    // Both steps get the forms as arguments because the table is built once while the forms are
    // made anew for each case; pointers taken when the table is built would be dead by the first
    // pass. What `prepare` does to the focus is not compared, what `step` does is compared in
    // full.
    struct Case {
        const char* rule;
        std::function<void(Main&, About&)> prepare;
        std::function<void(Main&, About&)> step;
        std::vector<std::string> focusChanges;
        const char* activeWindow;
    };
    // A focus change made by the user at the platform and reported to the layer, as opposed to
    // SetFocus, where the layer asks for it.
    const auto focusFirst = [](Main&, About&) { Peer("First").UserFocus(); };
    const Case cases[] = {
        {"the pressed button hides, another shows in its place and takes the focus",
         [=](Main& m, About& a) {
             focusFirst(m, a);
             // `m` is a reference parameter, and capturing it by reference refers to the form
             // itself. The handler therefore still works after `prepare` has returned, for as long
             // as the form lives.
             m.OnPress = [&m] {
                 m.Second->Visible = true;
                 // Hides the control that has the focus, which by itself would send the focus on
                 // in tab order. Both this and the SetFocus below belong to one step, so the
                 // platform sees just where it ends: Second.
                 m.First->Visible = false;
                 m.Second->SetFocus();
             };
         },
         [](Main&, About&) { Peer("First").UserKey(vcl::vkReturn); },
         {"Second"},
         "Main"},
        {"the pressed button hides itself: the focus goes on in tab order, first",
         [=](Main& m, About& a) {
             focusFirst(m, a);
             m.OnPress = [&m] { m.First->Visible = false; };
         },
         [](Main&, About&) { Peer("First").UserKey(vcl::vkReturn); },
         {"Third"},
         "Main"},
        {"the pressed button disables itself: the same",
         [=](Main& m, About& a) {
             focusFirst(m, a);
             // Disabled or hidden, a control cannot keep the focus, and both lead to the same
             // place: Second is next in order but hidden, so Third gets it.
             m.OnPress = [&m] { m.First->Enabled = false; };
         },
         [](Main&, About&) { Peer("First").UserClick(); },
         {"Third"},
         "Main"},
        {"a focused group hidden from code passes the focus on at once",
         [](Main&, About&) {},
         [](Main& m, About&) { m.Group->Visible = false; },
         {"First"},
         "Main"},
        {"an arrow checks an answer, then focuses it",
         [](Main&, About&) {},
         [](Main&, About&) {
             auto& group = Peer<FakeRadioGroup>("Group");
             // Emptied so that the list holds just what the key brings about. No answer is chosen
             // and the first has the focus, so Down goes to index 1.
             group.Shown.clear();
             group.UserKey(vcl::vkDown);
             EXPECT_EQ(group.Shown, (std::vector<std::string>{"check 1", "focus 1"}))
                 << "checked first, focused second";
         },
         {"Group_1"},
         "Main"},
        {"an arrow whose handler sends the focus on moves it once, to where it ends",
         [](Main& m, About&) { m.OnPick = [&m] { m.Third->SetFocus(); }; },
         [](Main&, About&) { Peer<FakeRadioGroup>("Group").UserKey(vcl::vkDown); },
         {"Third"},
         "Main"},
        {"the focus asked for twice in one handler moves once",
         [=](Main& m, About& a) {
             focusFirst(m, a);
             // The first request is overtaken by the second before the step ends, so Group never
             // appears in the log.
             m.OnPress = [&m] {
                 m.Group->SetFocus();
                 m.Third->SetFocus();
             };
         },
         [](Main&, About&) { Peer("First").UserKey(vcl::vkReturn); },
         {"Third"},
         "Main"},
        {"a window shown the first time focuses what its OnActivate chose",
         [](Main& m, About& a) {
             Peer("Third").UserFocus();
             // The window is shown from inside a handler, so its activation, its OnActivate and
             // the focus change belong to the same step as the Enter that pressed Third.
             m.OnPress = [&a] { a.Show(); };
         },
         [](Main&, About&) { Peer("Third").UserKey(vcl::vkReturn); },
         {"Gut"},
         "About"},
        {"the active window hides: its owner is activated, focus on its active control",
         [=](Main& m, About& a) {
             focusFirst(m, a);
             // Makes the main window inactive while First stays its active control; that is what
             // the focus comes back to when the About window hides.
             a.Show();
         },
         [](Main&, About&) { Peer("Gut").UserKey(vcl::vkReturn); },
         {"First"},
         "Main"},
        {"activated again, a window focuses its active control",
         [](Main&, About& a) {
             Peer("Third").UserFocus();
             a.Show();
         },
         [](Main&, About&) { Peer<FakeForm>("Main").UserActivate(); },
         {"Third"},
         "Main"},
        {"the active control hidden while its window was inactive: the next one on activation",
         [=](Main& m, About& a) {
             focusFirst(m, a);
             a.Show();
             // The main window is inactive here, so no focus change goes to the platform. Its
             // active control has to be replaced all the same, or activation would aim at a hidden
             // button.
             m.First->Visible = false;
         },
         [](Main&, About&) { Peer<FakeForm>("Main").UserActivate(); },
         {"Third"},
         "Main"},
        {"the focus left on the window itself goes on to its active control",
         [](Main&, About&) { Peer("Third").UserFocus(); },
         [](Main&, About&) { Peer<FakeForm>("Main").UserFocus(); },
         {"Main", "Third"},
         "Main"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.prepare(*main, *about);
        // The fake marks a focus given to a window that is not active with "(inactive)". The
        // preparation is checked for it before its entries are thrown away, as they are not
        // compared otherwise.
        for (const std::string& change : Fake().FocusLog)
            EXPECT_EQ(change.find("(inactive)"), std::string::npos) << c.rule << ": " << change;
        Fake().FocusLog.clear();
        c.step(*main, *about);
        EXPECT_EQ(Fake().FocusLog, c.focusChanges) << c.rule;
        EXPECT_EQ(ActiveWindow(), c.activeWindow) << c.rule;
        // The platform's active window and each form's own view have to agree after the step, for
        // both forms; a lost or repeated activation would show here even if the focus log were
        // right.
        EXPECT_EQ(main->Active(), ActiveWindow() == "Main") << c.rule << ": the layer's own view";
        EXPECT_EQ(about->Active(), ActiveWindow() == "About") << c.rule;
    }
}

// A focus asked for on an inactive window is its active control at once, and reaches the
// platform only as that window is activated again.
TEST_F(Focus, AFocusAskedForOnAnInactiveWindowWaitsForItsActivation) {
    // The two rows ask from different places: outside any step, where a request could go straight
    // to the platform, and inside a handler, where it is held until the step ends. Neither may
    // reach a window that is not active.
    const struct Case {
        const char* from;
        std::function<void(TFocusForm&, TFocusAbout&)> ask;
    } cases[] = {
        {"code outside a step", [](TFocusForm& m, TFocusAbout&) { m.Third->SetFocus(); }},
        {"a handler of the active window",
         [](TFocusForm& m, TFocusAbout& a) {
             // Takes the place of the design's GutClick, which would close the window and so
             // activate the main one, which is what this case must not do yet.
             a.Gut->OnClick = [&m](vcl::TObject*) { m.Third->SetFocus(); };
             Peer("Gut").UserClick();
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        about->Show();
        Fake().FocusLog.clear();
        c.ask(*main, *about);
        // The text after << is evaluated only when the check fails, and then the log has at least
        // one entry, so front() is never called on an empty list. The error checks further down
        // rely on the same.
        EXPECT_TRUE(Fake().FocusLog.empty()) << c.from << ": " << Fake().FocusLog.front();
        // The two windows keep separate answers: the main form already names Third as its active
        // control, while the real focus stays on Gut in the active window.
        EXPECT_EQ(main->ActiveControl(), main->Third) << c.from;
        EXPECT_TRUE(about->Gut->Focused()) << c.from;
        Peer<FakeForm>("Main").UserActivate();
        EXPECT_EQ(Fake().FocusLog, std::vector<std::string>{"Third"}) << c.from;
    }
}

// A form goes from its own handlers through Release: hidden at once, deleted as the step
// ends, and what its controls reported goes no further; no report touches it after.
TEST_F(Focus, AFormReleasedFromItsOwnHandlerGoesWhenTheStepEnds) {
    using Main = TFocusForm;
    using About = TFocusAbout;
    // Replaces the design's handler. The caption is set after Release on purpose: the form has to
    // stay a living object until the step is over, since code further up the call may still use
    // it.
    const auto releaseOnClick = [](Main&, About& a) {
        a.Gut->OnClick = [&a](vcl::TObject*) {
            a.Release();
            a.Caption = "still whole until the step ends";
        };
    };
    const struct Case {
        const char* how;
        std::function<void(Main&, About&)> prepare;
        // UserKey says whether the layer took the key, which has to hold even though the form is
        // released on the way. A pointer press gives no such answer, so its case returns true
        // itself.
        std::function<bool()> step; // the key's report: taken
        bool aboutGoes;
    } cases[] = {
        {"its key preview, before the key reaches the button",
         [](Main&, About& a) {
             a.KeyPreview = true;
             // The handler leaves the key as it is, so it is the release alone, and not a key set
             // to 0, that keeps Enter from reaching the button.
             a.OnKeyDown = [&a](vcl::TObject*, vcl::Word&, vcl::TShiftState) { a.Release(); };
             a.Gut->OnClick = [](vcl::TObject*) { ADD_FAILURE() << "the key went on"; };
         },
         [] { return Peer("Gut").UserKey(vcl::vkReturn); }, true},
        {"its button's OnClick, by Enter", releaseOnClick,
         [] { return Peer("Gut").UserKey(vcl::vkReturn); }, true},
        {"its button's OnClick, by the pointer", releaseOnClick,
         [] {
             Peer("Gut").UserClick();
             return true;
         },
         true},
        {"its button's OnClick, by the access key",
         [=](Main& m, About& a) {
             releaseOnClick(m, a);
             a.Gut->Caption = "&Gut";
         },
         [] { return Peer("Gut").UserKey('G', Alt); }, true},
        {"the main form's button: the program ends",
         [](Main& m, About&) {
             // The About window was shown last and is active, so this case first activates the
             // main window; its button can then take the Enter.
             m.OnPress = [&m] { m.Release(); };
             Peer<FakeForm>("Main").UserActivate();
         },
         [] { return Peer("First").UserKey(vcl::vkReturn); }, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Gives the main window an active control to return to, so that the log must read First
        // when the About window goes.
        Peer("First").UserFocus();
        about->Show();
        c.prepare(*main, *about);
        // The fake counts quits over the whole run, so the value before the step is kept and the
        // checks look at the difference: none when the About form goes, one when the main form
        // does.
        const int quits = Fake().Quits;
        Fake().FocusLog.clear();
        EXPECT_TRUE(c.step()) << c.how;
        // A peer is in the fake's list just as long as its window exists, so looking for the name
        // tells whether the window is gone without touching the form, which may have been deleted.
        const auto shown = [](const std::string& name) {
            return std::any_of(Fake().Peers.begin(), Fake().Peers.end(),
                               [&](fake::FakeBase* p) { return p->Name == name; });
        };
        EXPECT_TRUE(Fake().Errors.empty()) << c.how << ": " << Fake().Errors.front();
        // Two forms were made and one was released, so one is left, whichever of the two it was.
        EXPECT_EQ(Application->ComponentCount(), 1) << c.how;
        if (c.aboutGoes) {
            EXPECT_FALSE(shown("About") || shown("Gut")) << c.how << ": its windows go with it";
            EXPECT_EQ(Fake().FocusLog, std::vector<std::string>{"First"})
                << c.how << ": the main window is activated first, as it hides";
            EXPECT_TRUE(main->Active()) << c.how;
            EXPECT_EQ(Fake().Quits, quits) << c.how;
        } else {
            EXPECT_FALSE(shown("Main") || shown("First")) << c.how;
            EXPECT_EQ(Application->MainForm(), nullptr) << c.how;
            EXPECT_EQ(Fake().Quits, quits + 1) << c.how;
            about = nullptr;
        }
    }
}

// The platform's reports may come after the window they are about was hidden (one asked
// to activate it before): they are dropped, and nothing they would run can fail.
TEST_F(Focus, ReportsAboutAWindowHiddenSinceAreDropped) {
    // Gives the main window Third as its active control, so that the checks can tell whether a
    // late report changed it.
    Peer("Third").UserFocus();
    about->Show();
    Peer("Gut").UserKey(vcl::vkReturn);
    // ASSERTs, because the late reports below mean nothing unless the About window is really
    // hidden and the main one active.
    ASSERT_FALSE(about->Visible());
    ASSERT_TRUE(main->Active());
    Fake().FocusLog.clear();
    // The hidden form keeps its peer, which is why a late report can still arrive from it at all.
    auto& window = Peer<FakeForm>("About");
    window.Activated(); // its OnActivate focuses Gut, which it cannot now
    window.ReportFocus();
    Peer("Gut").ReportFocus();
    EXPECT_TRUE(Fake().Errors.empty()) << Fake().Errors.front();
    EXPECT_TRUE(Fake().FocusLog.empty()) << Fake().FocusLog.front();
    EXPECT_FALSE(about->Active());
    EXPECT_TRUE(main->Active());
    EXPECT_EQ(main->ActiveControl(), main->Third);
    // The error box stays for what a handler really does wrong.
    main->OnPress = [this] { about->Gut->SetFocus(); };
    // The same call as in FormActivate, made by a handler that really runs: it must end as one
    // error. This shows that the late reports were dropped, and not that errors of this kind go
    // unnoticed.
    Peer("Third").UserKey(vcl::vkReturn);
    EXPECT_EQ(Fake().Errors.size(), 1u);
    Fake().Errors.clear();
}

// Changes the controls before any window exists. The values are held by the controls themselves,
// and the peers made at the first Show have to receive them complete, along with what the design
// gave.
TEST(LayerForms, AHiddenFormHasNoWindowsAndShowsItsWholeStateWhenFirstShown) {
    auto* form = vcl::TComponent::Create<TTestForm>(*Application);
    form->LoadFrom("test.dfm", TestDesign);
    form->Group->ItemIndex = 2;
    form->Group->Enabled = false;
    form->Label->Caption = "Changed while hidden";
    form->Button->AccessibleDescription = "said with the button";
    // The fake is shared, so this also relies on earlier tests having destroyed their forms.
    EXPECT_TRUE(Fake().Peers.empty());
    EXPECT_FALSE(form->Button->CanFocus());
    form->Show();
    auto& group = Fake().Peer<FakeRadioGroup>("Group");
    EXPECT_EQ(group.Checked, 2);
    EXPECT_FALSE(group.Enabled);
    EXPECT_EQ(group.Items.size(), 3u);
    EXPECT_EQ(group.FontsApplied, 1);
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Text, "Changed while hidden");
    // The new caption has 20 characters and the fake measures 6 pixels for each. The label thus
    // has to be measured with the text set while it was hidden, not with the design's.
    EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Width, 6 * 20) << "sized to its text";
    EXPECT_EQ(Fake().Peer<FakeButton>("Button").Description, "said with the button");
    Application->DestroyForms();
}

TEST(LayerForms, MinimizeAndMaximizeComeOnlyWithTheSystemMenu) {
    using vcl::TBorderIcon;
    // Joins the icons into one set of bits, so that a row can name them one by one. An empty list
    // gives 0, the value expected where no icon is to be shown.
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
        auto* form = vcl::TComponent::Create<TTestForm>(*Application);
        std::string design = TestDesign;
        // Puts the property among the form's own, ahead of its TextHeight line. Were that text
        // missing from the design, insert would throw on the position not found, so a changed
        // design cannot pass by unnoticed.
        design.insert(design.find("  TextHeight"),
                      std::string("  BorderIcons = ") + c.design + "\n");
        form->LoadFrom("test.dfm", design);
        form->Show();
        EXPECT_EQ(Fake().Peer<FakeForm>("Form").BorderIcons, c.shown) << c.design;
        Application->DestroyForms();
    }
}

// The design's edges times the screen's text height over the design's, rounded (a size is
// what lies between its scaled edges): odd values, so that halves and the
// twelfth-thirteenths this machine's fonts give come out rounded, not cut.
TEST(LayerForms, ADesignScalesByTheTextHeightsRounded) {
    // At 12/13 the button's top is 201 * 12 / 13 = 185.5, so 186, and its bottom 228 * 12 / 13 =
    // 210.5, just under the half, so 210: the height is 24. Scaling 27 by itself would give 24.9,
    // so 25. At 13/26 the left edge is 50.5, so 51, and the right one 91, which leaves 40.
    struct Case {
        int screen, design;
        int left, top, width, height;  // the button, designed at 101, 201, 81 x 27
        int clientWidth, clientHeight; // designed 401 x 301
    } cases[] = {
        {13, 13, 101, 201, 81, 27, 401, 301},
        {13, 26, 51, 101, 40, 13, 201, 151},
        {12, 13, 93, 186, 75, 24, 370, 278},
    };
    std::string design = TestDesign;
    // Expects the text to be in the design; if it is not, replace throws on the position not
    // found, and the odd sizes cannot be silently left out.
    const auto replace = [&design](const std::string& from, const std::string& to) {
        design.replace(design.find(from), from.size(), to);
    };
    // One pixel more each way makes the client area 401 x 301: the frame takes 8 of the width and
    // 27 of the height.
    replace("  Width = 408\n  Height = 327", "  Width = 409\n  Height = 328");
    replace("    Left = 100\n    Top = 200\n    Width = 80\n    Height = 26",
            "    Left = 101\n    Top = 201\n    Width = 81\n    Height = 27");
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.screen) + "/" + std::to_string(c.design);
        // Set before the design is read, since the scaling is done while loading; these forms are
        // never shown.
        Fake().ScreenTextHeight = c.screen;
        std::string scaled = design;
        // 15 is the length of "TextHeight = 13", so name and value are replaced together.
        scaled.replace(scaled.find("TextHeight = 13"), 15,
                       "TextHeight = " + std::to_string(c.design));
        auto* form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", scaled);
        EXPECT_EQ(form->Button->Left(), c.left) << at;
        EXPECT_EQ(form->Button->Top(), c.top) << at;
        EXPECT_EQ(form->Button->Width(), c.width) << at;
        EXPECT_EQ(form->Button->Height(), c.height) << at;
        EXPECT_EQ(form->ClientWidth(), c.clientWidth) << at;
        EXPECT_EQ(form->ClientHeight(), c.clientHeight) << at;
        // The window's position is not multiplied by the text heights: it is 10 in each row, also
        // where the sizes are halved.
        EXPECT_EQ(form->Left(), 10) << at << ": the window's place stays";
        Application->DestroyForms();
    }
    // Put back for the tests that follow, which expect the designs unscaled.
    Fake().ScreenTextHeight = 13;
}

TEST(LayerForms, AWindowKeepsItsPlaceWhereItFitsAndElseMovesJustEnoughToBeSeen) {
    // The test form's frame is 408 x 327 at 10, 20.
    struct Case {
        // The edges come from the frame: 10 + 408 = 418 and 20 + 327 = 347 are just large enough.
        // With 412 x 340 the window moves to 412 - 408 = 4 and 340 - 327 = 13. Where it does not
        // fit at all, as 408 in a width of 400, it goes to the area's near edge and sticks out on
        // the far side.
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
        // The area is in place before the form is shown. Both the form's own Left and the peer's
        // are checked afterwards, so the move has to be known to the control and not just to the
        // window.
        Fake().Screen = c.area;
        auto* form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
        EXPECT_EQ(form->Left(), c.left) << c.screen;
        EXPECT_EQ(form->Top(), c.top) << c.screen;
        EXPECT_EQ(Fake().Peer<FakeForm>("Form").Left, c.left) << c.screen;
        Application->DestroyForms();
    }
    Fake().Screen = {0, 0, 1280, 1024};
}

// The design's DEFAULT_CHARSET where the face it gives shows the window's texts, the
// Cyrillic charset where only that one does: asked for, measured and shown, while the
// control keeps the design's font.
TEST(LayerFonts, AWindowAsksForACharsetWhoseFaceShowsItsTexts) {
    const struct Case {
        const char* system;
        vcl::TFontCharset systemCharset;
        vcl::TFontCharset shown;
    } cases[] = {
        {"a Russian system", vcl::RUSSIAN_CHARSET, vcl::DEFAULT_CHARSET},
        {"a Western system", vcl::ANSI_CHARSET, vcl::RUSSIAN_CHARSET},
        {"a Chinese system", 134, vcl::RUSSIAN_CHARSET},
    };
    for (const Case& c : cases) {
        Fake().SystemCharset = c.systemCharset;
        // Emptied, so that the list holds just what this form asks to have measured.
        Fake().MeasuredCharsets.clear();
        auto* form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
        for (const char* name : {"Form", "Group", "Button", "Label"}) {
            // The peers differ in kind, so each is looked up as a plain control peer and then cast
            // to the fakes' common base, which holds the font. A cast to a reference throws if the
            // peer is of another kind.
            fake::FakeBase& peer =
                dynamic_cast<fake::FakeBase&>(Fake().Peer<vcl::TControlPeer>(name));
            EXPECT_EQ(peer.Font.Charset, c.shown) << c.system << ": " << name;
        }
        EXPECT_EQ(form->Group->Font().Charset, vcl::DEFAULT_CHARSET) << c.system;
        // The loop below would pass without checking anything if nothing had been measured, so an
        // empty list ends the test here.
        ASSERT_FALSE(Fake().MeasuredCharsets.empty()) << c.system;
        for (const vcl::TFontCharset measured : Fake().MeasuredCharsets)
            EXPECT_EQ(measured, c.shown) << c.system << ": the label and the text height";
        // A face asked for later by code is decided as it comes.
        vcl::TFont italic = form->Label->Font();
        // Changes a copy of the label's font, which still has the design's DEFAULT_CHARSET.
        // SetFont therefore has to choose the charset again and cannot rely on what was chosen at
        // the first showing.
        italic.Style.Include(vcl::TFontStyle::fsItalic);
        form->Label->SetFont(italic);
        EXPECT_EQ(Fake().Peer<fake::FakeLabel>("Label").Font.Charset, c.shown) << c.system;
        Application->DestroyForms();
    }
    Fake().SystemCharset = vcl::RUSSIAN_CHARSET;
}

// Where no charset gives a face with the letters, the program names the font and the
// first letters it lacks, in a box where it has no console, and ends with 1.
TEST(LayerFontsDeathTest, NoFaceWithTheLettersEndsTheProgramSayingWhy) {
    // In this style the child process starts the test program again and runs up to the statement,
    // instead of going on from a plain fork. What `run` changes in the fake stays in that child,
    // so nothing is put back afterwards.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [](bool console) {
        Fake().CyrillicCharsets.clear();
        Fake().Console = console;
        // Stands in for the message box and writes to stderr, where EXPECT_EXIT looks. It is set
        // before the form is created, so that it is in place whichever of the calls below ends the
        // program.
        Application->SetErrorHook([](const std::string& title, const std::string& message) {
            std::fprintf(stderr, "box %s: %s\n", title.c_str(), message.c_str());
        });
        TTestForm* main = nullptr;
        Application->CreateForm(main);
        Application->Run();
    };
    // Used as a regular expression, hence the escaped brackets. This is the text for a console;
    // the one below also lists the first code points, with the plus signs escaped.
    const std::string line = "no installed font shows the windows' Cyrillic letters and digits: "
                             "\"MS Sans Serif\" lacks \"АБВГДЕЁЖЗИЙК…\" \\(a font package\\)";
    const std::string boxed =
        "no installed font shows the windows' Cyrillic letters and digits: \"MS Sans Serif\" "
        "lacks \"АБВГДЕЁЖЗИЙК…\" \\(U\\+0410, U\\+0411, U\\+0412…\\) \\(a font package\\)";
    // Without a console the message appears twice, first in the box and then on stderr, with the
    // code points both times.
    EXPECT_EXIT(run(false), ::testing::ExitedWithCode(1),
                "box layer_test: " + boxed + "\nlayer_test: " + boxed);
    // The ^ asks for the line to begin the output, so a box shown before it would make the match
    // fail.
    EXPECT_EXIT(run(true), ::testing::ExitedWithCode(1), "^layer_test: " + line);
}

} // namespace

// The designs that CreateForm finds by class name.
static const vcl::TResourceRegistration design("TTESTFORM", "test.dfm", TestDesign);
// These objects are built before main runs, so the designs are registered by the time a test calls
// CreateForm. They stand below the design strings in the same file, which guarantees that the
// strings are built first. The first argument is the class name in capitals.
static const vcl::TResourceRegistration focusDesign("TFOCUSFORM", "focus.dfm", FocusDesign);
static const vcl::TResourceRegistration focusAboutDesign("TFOCUSABOUT", "focus_about.dfm",
                                                         FocusAboutDesign);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Comes before the tests, as the fixtures use Application from their first line. The child of
    // the threadsafe death test runs main as well and depends on it in the same way.
    vcl::Application->Initialize();
    // Kept in a variable so that Finalize runs after the last test and before the result becomes
    // the program's exit code.
    const int result = RUN_ALL_TESTS();
    vcl::Application->Finalize();
    return result;
}
