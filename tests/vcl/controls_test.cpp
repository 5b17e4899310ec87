/*
 * Drives the layer's controls through real Qt widgets and checks both sides: what the layer's
 * properties and counting handlers say, and what the widgets show. The Controls fixture gives a
 * test a shown form, built from a text design, and collects reported errors. The shared radio and
 * tab rules are run through small user classes that turn each step into Qt clicks and key presses.
 * The tests that don't use the fixture build what they need themselves and destroy their forms
 * before they end, since all of them share one Application.
 */
#include "RadioGroupRules.h"
#include "TabRules.h"
#include "TestForm.h"

#include "support/QtWidgets.h"
#include "vcl/Exceptions.h"
#include "vcl/Resources.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

using namespace vcl;
using namespace testing_support;

namespace {

class Controls : public ::testing::Test {
protected:
    // The events are processed before the test body so that the window is up when input is sent to
    // it. The error hook goes in last, so errors holds only what is reported after the form is
    // loaded and shown.
    void SetUp() override {
        form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
        QApplication::processEvents();
        Application->SetErrorHook([this](const std::string& title, const std::string& message) {
            errors.push_back(title + ": " + message);
        });
    }
    // The hook captures this fixture, which Application outlives, so it is taken off before
    // anything else goes. DestroyForms ends the form, and the form pointer must not be used again
    // until SetUp has set it.
    void TearDown() override {
        Application->SetErrorHook(nullptr);
        Application->DestroyForms();
    }

    TTestForm* form = nullptr;
    // Each entry is "title: message", in the order reported. SetUp does not clear it, so it lasts
    // through a test that builds its form again.
    std::vector<std::string> errors;
};

// The user at Qt's widgets: real clicks and key presses.
class QtUser : public radio_rules::TUser {
public:
    // The qualified name is needed: inside this class a plain Click would find this member and not
    // the helper.
    void Click(TRadioGroup& g, int item) override { testing_support::Click(ItemOf(g, item)); }
    // The key goes to the widget that has the focus, whatever group is passed, so a rule must
    // click or focus the group before its first key step.
    void Key(TRadioGroup&, vcl::Word key, vcl::TShiftState shift) override {
        // A key missing here makes keys.at throw std::out_of_range, so a rule that uses a new key
        // needs an entry here too.
        static const std::map<vcl::Word, Qt::Key> keys{{vcl::vkUp, Qt::Key_Up},
                                                       {vcl::vkDown, Qt::Key_Down},
                                                       {vcl::vkLeft, Qt::Key_Left},
                                                       {vcl::vkRight, Qt::Key_Right},
                                                       {vcl::vkReturn, Qt::Key_Return}};
        Qt::KeyboardModifiers modifiers;
        if (vcl::HasShift(shift, vcl::TShift::ssShift))
            modifiers |= Qt::ShiftModifier;
        if (vcl::HasShift(shift, vcl::TShift::ssCtrl))
            modifiers |= Qt::ControlModifier;
        if (vcl::HasShift(shift, vcl::TShift::ssAlt))
            modifiers |= Qt::AltModifier;
        QTest::keyClick(QApplication::focusWidget(), keys.at(key), modifiers);
    }
    int Checked(const TRadioGroup& g) override {
        return Find(g, [](QRadioButton* b) { return b->isChecked(); });
    }
    int FocusedItem(const TRadioGroup& g) override {
        return Find(g, [](QRadioButton* b) { return b->hasFocus(); });
    }

private:
    // Looks at every item instead of stopping at the first match, so that two checked or two
    // focused buttons fail the test. With no match it returns -1, the same value ItemIndex has
    // when nothing is chosen.
    template <class F> static int Find(const TRadioGroup& g, F f) {
        int found = -1;
        for (int i = 0; i < static_cast<int>(g.Items().size()); ++i)
            if (f(ItemOf(g, i))) {
                EXPECT_EQ(found, -1) << "two items of " << g.Name() << " at once";
                found = i;
            }
        return found;
    }
};

// The test framework has already called SetUp once and will call TearDown once more after the
// body. Calling them in the opposite order here gives each rule a new form with GroupClicks at 0,
// and leaves one form standing for the final TearDown. The form is read anew on each round because
// the pointer changes.
TEST_F(Controls, RadioGroupRules) {
    for (const radio_rules::TRule& rule : radio_rules::Rules()) {
        TearDown();
        SetUp();
        QtUser user;
        radio_rules::Check(rule, *form->Group, form->GroupClicks, user);
    }
}

// Alt with a caption's access key, as Qt delivers it: the form's widgets take it before
// Qt's own mnemonics (a group box's) could act, and the layer decides what it does.
TEST_F(Controls, AltWithAnAccessKeyDoesWhatTheLayerSays) {
    // Swaps the fixture's form for one whose captions have access keys; the fixture's error hook
    // stays in place, and TearDown destroys this form as it would the first.
    Application->DestroyForms();
    form = vcl::TComponent::Create<TTestForm>(*Application);
    form->LoadFrom("access.dfm", AccessKeyDesign());
    form->Show();
    QApplication::processEvents();
    // Each case starts with nothing chosen and the focus on Group_0. G stands in both '&Go' and
    // '&Group', and the button comes first in the design, so it alone counts a click and the focus
    // stays put. W stands in 'T&wo', item 1, so the group counts one click and the focus moves to
    // Group_1.
    const struct Case {
        const char* what;
        Qt::Key key;
        int buttonClicks, groupClicks, itemIndex;
        const char* focus; // the widget that has it after
    } cases[] = {
        {"the first caption with the key: the button, not the group", Qt::Key_G, 1, 0, -1,
         "Group_0"},
        {"an answer's: chosen and focused", Qt::Key_W, 0, 1, 1, "Group_1"},
        {"a label's: nothing", Qt::Key_B, 0, 0, -1, "Group_0"},
        {"no caption's: nothing", Qt::Key_X, 0, 0, -1, "Group_0"},
    };
    for (const Case& c : cases) {
        // The index must go back to -1 before SetFocus, because the group focuses its chosen item.
        // After the W case the focus would otherwise start on Group_1, and the label case would
        // fail.
        form->Group->ItemIndex = -1;
        form->ButtonClicks = form->GroupClicks = 0;
        form->Group->SetFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(form->ButtonClicks, c.buttonClicks) << c.what;
        EXPECT_EQ(form->GroupClicks, c.groupClicks) << c.what;
        EXPECT_EQ(form->Group->ItemIndex(), c.itemIndex) << c.what;
        // Stops the test here when nothing has the focus, as the next line reads through the
        // pointer.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.what;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus) << c.what;
    }
    // The text is read as a Qt property because WidgetOf returns a plain QWidget, which has no
    // text().
    EXPECT_EQ(WidgetOf(*form->Button)->property("text").toString(), "&Go")
        << "shown with its key underlined";
}

// Tab with Qt's own key events: one focus change a step, and the window draws the focus
// frame as after a Tab of Qt's.
class QtTabUser : public tab_rules::TUser {
public:
    // Sends the key to the focused widget, so something must have the focus already. Counting the
    // changes catches a walk that passes through another control on its way, which the final focus
    // alone would not show.
    void Tab(bool backwards) override {
        int changes = 0;
        // Lives only as long as this call and takes the connection with it, so the lambda cannot
        // run later with a dangling reference to changes.
        QObject context;
        QObject::connect(qApp, &QApplication::focusChanged, &context, [&] { ++changes; });
        QWidget* from = QApplication::focusWidget();
        // Qt names Shift+Tab by a key of its own, Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(changes, 1) << "one focus change";
        EXPECT_TRUE(from->window()->testAttribute(Qt::WA_KeyboardFocusChange));
    }
    std::string Focused() override {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : "none";
    }
    std::string Text(const vcl::TMemo& memo) override {
        // The cast is unchecked: it relies on the memo being shown by a QPlainTextEdit.
        return static_cast<QPlainTextEdit*>(WidgetOf(memo))->toPlainText().toStdString();
    }
};

// CheckWalk makes the checks and also returns the path it took, which is printed so that the
// test's output shows the order. The walk is five steps forward from First and five back, ending
// on First both times.
TEST(QtTab, WalksTheTabOrderForwardAndBack) {
    auto* form = vcl::TComponent::Create<tab_rules::TTabForm>(*Application);
    form->LoadFrom("tab.dfm", tab_rules::TabDesign);
    form->Show();
    QApplication::processEvents();
    QtTabUser user;
    std::printf("qt tab walk: %s\n", tab_rules::CheckWalk(*form, user).c_str());
    Application->DestroyForms();
}

TEST_F(Controls, FocusIsRefusedForHiddenOrDisabledControls) {
    // One case passes and the other three each take away a single condition. In the last the
    // button itself is visible and enabled, and only its hidden form makes it refuse the focus.
    struct Case {
        bool visible, enabled, formVisible, canFocus;
    } cases[] = {{true, true, true, true},
                 {false, true, true, false},
                 {true, false, true, false},
                 {true, true, false, false}};
    // Every case sets all three properties, so none depends on what the case before it left
    // behind.
    for (const Case& c : cases) {
        form->Button->Visible = c.visible;
        form->Button->Enabled = c.enabled;
        if (c.formVisible)
            form->Show();
        else
            form->Hide();
        EXPECT_EQ(form->Button->CanFocus(), c.canFocus);
        if (c.canFocus) {
            form->Button->SetFocus();
            EXPECT_TRUE(form->Button->Focused());
        } else {
            EXPECT_THROW(form->Button->SetFocus(), EInvalidOperation);
        }
    }
}

// The count is 1 after the pointer, then Space, Return and the keypad's Enter bring it to 4.
// Escape and a click on the disabled button must both leave it at 4.
TEST_F(Controls, ButtonPressedByPointerSpaceAndEnterOnly) {
    QWidget* button = WidgetOf(*form->Button);
    Click(button);
    EXPECT_EQ(form->ButtonClicks, 1);
    form->Button->SetFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    EXPECT_EQ(form->ButtonClicks, 4);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(form->ButtonClicks, 4);
    EXPECT_TRUE(form->Visible()) << "Escape closes nothing";
    form->Button->Enabled = false;
    Click(button);
    EXPECT_EQ(form->ButtonClicks, 4);
}

TEST_F(Controls, PointerMovesReachTheFormOnlyOverItsOwnSurface) {
    QWidget* window = WindowOf(*form);
    // In the design this point is bare form: the group ends at 200 across, the button starts at
    // 200 down, and the label's row ends at 46.
    MoveOver(window, QPoint(300, 120));
    EXPECT_EQ(form->Moves, 1);

    // Over a control the move stops there, whether or not it tracks the mouse.
    for (QWidget* child : {WidgetOf(*form->Label), WidgetOf(*form->Button),
                           static_cast<QWidget*>(ItemOf(*form->Group, 0))}) {
        // Qt sends a widget moves without a pressed button only if it tracks the mouse, and passes
        // a move the widget ignores on to its parent. Trying three children both ways makes six
        // moves, and the form's count must stay at 1.
        for (bool tracking : {false, true}) {
            child->setMouseTracking(tracking);
            MoveOver(child, QPoint(2, 2));
        }
    }
    EXPECT_EQ(form->Moves, 1);
}

// Records events that reach a group's buttons while the group's filter still stands,
// once the group has begun to go.
class TTeardownWatch : public QObject {
public:
    // Events count only from the moment this is set, so the ordinary traffic before the teardown
    // is left out.
    bool tearing = false;
    // The peer's event filter object; the test sets this to null when that object is destroyed,
    // and from then on events to the buttons are harmless and not counted.
    QObject* relay = nullptr;
    std::vector<QObject*> buttons;
    int lateEvents = 0;

protected:
    // Installed on the application, so it sees an event before the filters on the button itself
    // do. It returns false so that the event goes on as usual and the teardown is not altered by
    // being watched.
    bool eventFilter(QObject* watched, QEvent*) override {
        if (tearing && relay && std::find(buttons.begin(), buttons.end(), watched) != buttons.end())
            ++lateEvents;
        return false;
    }
};

TEST_F(Controls, AGroupGoingWithAFocusedItemCallsNothingOfItsPeerBack) {
    // The second button is given the focus so that the teardown has a focus to take away, which
    // makes Qt send events to a button that is going.
    form->Group->ItemIndex = 1;
    form->Group->SetFocus();
    ASSERT_TRUE(ItemOf(*form->Group, 1)->hasFocus());
    TTeardownWatch watch;
    watch.relay = WidgetOf(*form->Group)->findChild<QObject*>("vcl_events");
    ASSERT_NE(watch.relay, nullptr);
    // The relay goes inside DestroyForms below, while watch is still in scope, so the captured
    // reference is good when this runs.
    QObject::connect(watch.relay, &QObject::destroyed, [&] { watch.relay = nullptr; });
    for (int i = 0; i < 3; ++i)
        watch.buttons.push_back(ItemOf(*form->Group, i));
    qApp->installEventFilter(&watch);
    watch.tearing = true;
    Application->DestroyForms();
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.relay, nullptr);
    EXPECT_EQ(watch.lateEvents, 0) << "the buttons' last events found the peer's filter";
}

TEST_F(Controls, LabelSizesItselfKeepingItsCorner) {
    TLabel& label = *form->Label;
    // The width is taken after loading, when the label has already fitted itself to 'Banner', so
    // it serves as the measure for both the longer and the empty caption.
    const int left = label.Left(), top = label.Top(), narrow = label.Width();
    label.Caption = "A much longer banner than before";
    EXPECT_GT(label.Width(), narrow);
    EXPECT_EQ(label.Left(), left);
    EXPECT_EQ(label.Top(), top);
    EXPECT_EQ(WidgetOf(label)->geometry(), QRect(left, top, label.Width(), label.Height()));
    label.Caption = "";
    EXPECT_LT(label.Width(), narrow);
}

TEST_F(Controls, AHandlersErrorIsShownAndTheLoopGoesOn) {
    // Replaces the handler the design connected, so this click throws and ButtonClicks is not
    // touched.
    form->Button->OnClick = [this](TObject* sender) { form->Fail(sender); };
    Click(WidgetOf(*form->Button));
    // Must stop the test on failure, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "vcl_test: handler failed on purpose");
    Click(ItemOf(*form->Group, 1)); // the next event is handled as ever
    EXPECT_EQ(form->GroupClicks, 1);
}

// The name is that of the test program, so renaming the executable breaks this test and the error
// text expected above.
TEST_F(Controls, TitleIsTheExecutablesName) {
    EXPECT_EQ(Application->Title(), "vcl_test");
}

TEST_F(Controls, ClosingAFormThatIsNotMainOnlyHidesIt) {
    QWidget* window = WindowOf(*form);
    // Goes through the window's own close, so the layer must bring its Visible into line with a
    // change it did not start.
    window->close(); // as the window manager asks
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Application->Terminated());
}

// CreateForm hands out the form before its design is read.
class TEarlyForm : public TForm {
public:
    using TForm::TForm;
    static TEarlyForm* Global;
    static bool SeenDuringLoad;
    const TFormClass& FormClass() const override {
        // Loading asks the form for its class, which makes this call a probe: it notes whether
        // Global already pointed here. The flag stays true once set, so a later call cannot undo
        // it.
        SeenDuringLoad = SeenDuringLoad || Global == this;
        static const TFormTable<TEarlyForm> table{"TEarlyForm", {}, {}};
        return table;
    }
};
TEarlyForm* TEarlyForm::Global = nullptr;
bool TEarlyForm::SeenDuringLoad = false;

// The design is looked up by class name in capitals.
const TResourceRegistration earlyDesign("TEARLYFORM", "early.dfm",
                                        "object Early: TEarlyForm\n  TextHeight = 13\nend\n");

TEST(Application, CreateFormSetsTheVariableFirstAndTheFirstFormIsMain) {
    // Clears away earlier forms, so that the one created next is the first and can become the main
    // form.
    Application->DestroyForms();
    Application->CreateForm(TEarlyForm::Global);
    EXPECT_TRUE(TEarlyForm::SeenDuringLoad);
    EXPECT_EQ(Application->MainForm(), TEarlyForm::Global);
    Application->DestroyForms();
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// The program's style copies radio indicators it has drawn once: every copy, the first
// and those from the cache, must be the picture the classic style itself draws there.
TEST(ClassicStyle, ACopiedRadioIndicatorIsTheOneTheStyleDraws) {
    // A separate instance of the classic style serves as the reference, so the expected pictures
    // never come from the application's own style.
    const std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    QStyle* ours = QApplication::style();
    ASSERT_NE(ours->metaObject()->className(), classic->metaObject()->className());
    QRadioButton button;
    const int side = classic->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    // The picture is 8 pixels larger than the indicator each way. With the indicator at 3, 5 that
    // leaves 3 pixels on the left, 5 on the right, 5 above and 3 below, so a copy that is
    // misplaced or paints outside its rectangle also fails the comparison.
    const auto draw = [&](QStyle* style, const QStyleOptionButton& option) {
        QImage image(side + 8, side + 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(option.palette.color(QPalette::Window));
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, &button);
        return image;
    };
    // Runs through all 16 combinations of the four flags, so that a cached picture handed out for
    // the wrong state shows up.
    for (bool on : {false, true})
        for (bool enabled : {false, true})
            for (bool sunken : {false, true})
                for (bool focus : {false, true}) {
                    QStyleOptionButton option;
                    option.initFrom(&button);
                    option.rect = QRect(3, 5, side, side);
                    option.state = (on ? QStyle::State_On : QStyle::State_Off) |
                                   (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                                   (sunken ? QStyle::State_Sunken : QStyle::State_None) |
                                   (focus ? QStyle::State_HasFocus : QStyle::State_None);
                    // The state flags alone do not change which colours the palette gives, so its
                    // group must be set to match.
                    option.palette.setCurrentColorGroup(enabled ? QPalette::Active
                                                                : QPalette::Disabled);
                    const QImage expected = draw(classic.get(), option);
                    EXPECT_EQ(draw(ours, option), expected) << on << enabled << sunken << focus;
                    // The same option is drawn again, now that the first drawing has had the
                    // chance to fill the cache.
                    EXPECT_EQ(draw(ours, option), expected)
                        << "from the cache: " << on << enabled << sunken << focus;
                }
}

} // namespace
