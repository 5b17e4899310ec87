#include "TestForm.h"

#include "support/QtWidgets.h"
#include "vcl/Exceptions.h"
#include "vcl/TApplication.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace vcl;
using namespace testing_support;

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TTestForm(Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
        QApplication::processEvents();
        Application->SetErrorHook([this](const std::string& title, const std::string& message) {
            errors.push_back(title + ": " + message);
        });
    }
    void TearDown() override {
        Application->SetErrorHook(nullptr);
        Application->DestroyForms();
    }

    TTestForm* form = nullptr;
    std::vector<std::string> errors;
};

TEST_F(Controls, RadioGroupStartsWithNothingChosen) {
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ItemOf(*form->Group, i)->isChecked()) << i;
}

TEST_F(Controls, ItemIndexFromCodeMovesTheCheckSilently) {
    for (int index : {2, 0, -1, 1, -1}) {
        form->Group->ItemIndex = index;
        EXPECT_EQ(form->Group->ItemIndex(), index);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ItemOf(*form->Group, i)->isChecked(), i == index) << index << "/" << i;
    }
    EXPECT_EQ(form->GroupClicks, 0);
    EXPECT_THROW(form->Group->ItemIndex = 3, std::out_of_range);
    EXPECT_THROW(form->Group->ItemIndex = -2, std::out_of_range);
}

TEST_F(Controls, GroupClickOnlyWhenTheUserPicksADifferentItem) {
    struct Step {
        int item;
        int clicks; // total OnClick calls after the step
    } steps[] = {{0, 1}, {0, 1}, {2, 2}, {2, 2}, {1, 3}};
    for (const Step& s : steps) {
        Click(ItemOf(*form->Group, s.item));
        EXPECT_EQ(form->Group->ItemIndex(), s.item);
        EXPECT_EQ(form->GroupClicks, s.clicks) << "after item " << s.item;
    }
    // A change from code in between makes the next pick of that item no change at all.
    form->Group->ItemIndex = 0;
    Click(ItemOf(*form->Group, 0));
    EXPECT_EQ(form->GroupClicks, 3);
}

TEST_F(Controls, ArrowKeysChooseLikeThePointer) {
    form->Group->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->Group->ItemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // wraps to the last
    EXPECT_EQ(form->Group->ItemIndex(), 2);
    EXPECT_EQ(form->GroupClicks, 3);
    EXPECT_EQ(QApplication::focusWidget(), ItemOf(*form->Group, 2));
}

TEST_F(Controls, DisabledGroupTakesNoPick) {
    form->Group->Enabled = false;
    Click(ItemOf(*form->Group, 1));
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    EXPECT_EQ(form->GroupClicks, 0);
    EXPECT_FALSE(ItemOf(*form->Group, 1)->isChecked());
}

TEST_F(Controls, FocusIsRefusedForHiddenOrDisabledControls) {
    struct Case {
        bool visible, enabled, formVisible, canFocus;
    } cases[] = {{true, true, true, true},
                 {false, true, true, false},
                 {true, false, true, false},
                 {true, true, false, false}};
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
    MoveOver(window, QPoint(300, 120));
    EXPECT_EQ(form->Moves, 1);

    // Over a control the move stops there, whether or not it tracks the mouse.
    for (QWidget* child : {WidgetOf(*form->Label), WidgetOf(*form->Button),
                           static_cast<QWidget*>(ItemOf(*form->Group, 0))}) {
        for (bool tracking : {false, true}) {
            child->setMouseTracking(tracking);
            MoveOver(child, QPoint(2, 2));
        }
    }
    EXPECT_EQ(form->Moves, 1);

    // The form drops a move inside a visible control's rectangle, however it came.
    const int x = form->Label->Left() + 1, y = form->Label->Top() + 1;
    form->FormPeer()->MouseMoved(0, x, y);
    EXPECT_EQ(form->Moves, 1);
    form->Label->Visible = false;
    form->FormPeer()->MouseMoved(0, x, y);
    EXPECT_EQ(form->Moves, 2);
}

TEST_F(Controls, LabelSizesItselfKeepingItsCorner) {
    TLabel& label = *form->Label;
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
    form->Button->OnClick = [this](TObject* sender) { form->Fail(sender); };
    Click(WidgetOf(*form->Button));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "vcl_test: handler failed on purpose");
    Click(ItemOf(*form->Group, 1)); // the next event is handled as ever
    EXPECT_EQ(form->GroupClicks, 1);
}

TEST_F(Controls, TitleIsTheExecutablesName) {
    EXPECT_EQ(Application->Title(), "vcl_test");
}

TEST_F(Controls, ClosingAFormThatIsNotMainOnlyHidesIt) {
    QWidget* window = WindowOf(*form);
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
        SeenDuringLoad = SeenDuringLoad || Global == this;
        static const TFormTable<TEarlyForm> table{"TEarlyForm", {}, {}};
        return table;
    }
};
TEarlyForm* TEarlyForm::Global = nullptr;
bool TEarlyForm::SeenDuringLoad = false;

TEST(Application, CreateFormSetsTheVariableFirstAndTheFirstFormIsMain) {
    Application->DestroyForms();
    // The design is looked up by class name in capitals; none is built in for this one.
    EXPECT_THROW(Application->CreateForm(TEarlyForm::Global), EReadError);
    EXPECT_TRUE(TEarlyForm::SeenDuringLoad);
    EXPECT_EQ(Application->MainForm(), TEarlyForm::Global);
    Application->DestroyForms();
    EXPECT_EQ(Application->MainForm(), nullptr);
}

} // namespace
