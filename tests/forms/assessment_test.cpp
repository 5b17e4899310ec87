/*
 * Plays whole assessments on the main window by picks, presses and keys, and checks it after each
 * step against a table of five states. ExpectState compares the vcl properties with the Qt widgets
 * behind them, so a property that never reaches the screen fails too. Answers are given by index
 * from 0, best first, and score the group's size minus the index: with groups of 4, 5 and 6 the
 * totals run from 15 down to 3. From a fresh window the groups must be answered in order, since
 * each answer enables the next group. Later tests cover layout, fonts and the copy keys.
 */
#include "FormsFixture.h"

#include "scale/ComaScore.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

using namespace vcl;
using namespace testing_support;

namespace {

// The order carries meaning: ExpectState compares with >=, so each state must include all the
// answers of those before it, and Name uses the value as an index.
enum class State { Fresh, EyeAnswered, VerbalAnswered, Ready, Evaluated };

// The names must stand in the order of State, one for each value, as the index is not checked.
const char* Name(State s) {
    const char* names[] = {"Fresh", "Eye answered", "Verbal answered", "Ready", "Evaluated"};
    return names[static_cast<int>(s)];
}

// Adds the two checks the tests share: which controls are open in a state, and what a result
// reads.
class Assessment : public FormsFixture {
protected:
    // The window's state table, checked on the layer and on what the screen shows.
    void ExpectState(State s) {
        // Puts the state's name on each failure below, since one test calls this many times.
        SCOPED_TRACE(Name(s));
        const bool verbal = s != State::Fresh;
        const bool motor = s >= State::VerbalAnswered;
        EXPECT_TRUE(Form1->RadioGroup1->Enabled());
        EXPECT_EQ(Form1->RadioGroup2->Enabled(), verbal);
        EXPECT_EQ(Form1->RadioGroup3->Enabled(), motor);
        EXPECT_EQ(WidgetOf(*Form1->RadioGroup2)->isEnabled(), verbal);
        EXPECT_EQ(WidgetOf(*Form1->RadioGroup3)->isEnabled(), motor);
        // ItemIndex is negative while nothing is chosen, so each group must have an answer exactly
        // from its own state on.
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex() >= 0, s != State::Fresh);
        EXPECT_EQ(Form1->RadioGroup2->ItemIndex() >= 0, s >= State::VerbalAnswered);
        EXPECT_EQ(Form1->RadioGroup3->ItemIndex() >= 0, s >= State::Ready);

        const bool evaluated = s == State::Evaluated;
        // Button1 and Button2 take turns: in each state one of them is visible and the other
        // hidden.
        EXPECT_EQ(Form1->Button1->Visible(), !evaluated);
        EXPECT_EQ(WidgetOf(*Form1->Button1)->isVisible(), !evaluated);
        // Whether Button1 is enabled is left open while it is hidden after an evaluation.
        if (!evaluated) {
            EXPECT_EQ(Form1->Button1->Enabled(), s == State::Ready);
            EXPECT_EQ(WidgetOf(*Form1->Button1)->isEnabled(), s == State::Ready);
        }
        EXPECT_EQ(Form1->Button2->Visible(), evaluated);
        EXPECT_EQ(WidgetOf(*Form1->Button2)->isVisible(), evaluated);
        for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3})
            EXPECT_EQ(label->Caption().empty(), !evaluated) << label->Name();
        EXPECT_TRUE(Form1->Button3->Enabled());
        EXPECT_TRUE(Form1->Button4->Enabled());
    }

    void ExpectResult(const char* total, const char* verdict) {
        EXPECT_EQ(Form1->Label1->Caption(), total);
        EXPECT_EQ(Form1->Label2->Caption(), verdict);
        EXPECT_EQ(Form1->Label3->Caption(), "Оценка по шкале Глазго равна");
        // Read from the Qt label as well, to show that the caption has reached the screen.
        EXPECT_EQ(static_cast<QLabel*>(WidgetOf(*Form1->Label1))->text().toStdString(), total);
    }
};

TEST_F(Assessment, StartsFreshWithTheBanner) {
    ExpectState(State::Fresh);
    EXPECT_TRUE(Form1->Label4->Visible());
    EXPECT_EQ(Form1->Label4->Caption(),
              "Сделай выбор по каждому признаку и нажми кнопку \"оценить!\"");
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form1->Caption(), "Оценка глубины комы по шкале Глазго.");
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(Assessment, GroupsShowTheScalesHeadingsAndAnswers) {
    const std::pair<TRadioGroup*, const TAnswerGroup*> groups[] = {
        {Form1->RadioGroup1, &EyeOpening},
        {Form1->RadioGroup2, &VerbalContact},
        {Form1->RadioGroup3, &MotorActivity}};
    for (auto [group, answers] : groups) {
        EXPECT_EQ(group->Caption(), answers->Heading);
        // Asserted, not just expected: the loop indexes Items by the scale's count and would run
        // past the end of a shorter list.
        ASSERT_EQ(group->Items().size(), answers->Answers.size()) << group->Name();
        for (int i = 0; i < answers->Count(); ++i) {
            EXPECT_EQ(group->Items()[i], answers->Answers[i]);
            EXPECT_EQ(ItemOf(*group, i)->text().toStdString(), answers->Answers[i]);
        }
        EXPECT_EQ(static_cast<QGroupBox*>(WidgetOf(*group))->title().toStdString(),
                  answers->Heading);
    }
}

TEST_F(Assessment, TypicalAssessmentLeadsLeftToRight) {
    // Index 1 of 4 scores 3, index 1 of 5 scores 4 and index 2 of 6 scores 4, which makes the 11
    // expected below.
    Pick(Form1->RadioGroup1, 1); // По команде врача
    ExpectState(State::EyeAnswered);
    Pick(Form1->RadioGroup2, 1); // Спутанность речи
    ExpectState(State::VerbalAnswered);
    Pick(Form1->RadioGroup3, 2); // Реакция на боль
    ExpectState(State::Ready);
    EXPECT_TRUE(Form1->Button1->Focused());

    QTest::keyClick(WidgetOf(*Form1->Button1), Qt::Key_Space);
    ExpectState(State::Evaluated);
    ExpectResult("11", "Сопор, летальность 2%");
    EXPECT_TRUE(Form1->Button2->Focused());
    // Button2 must appear exactly where Button1 was, as the two share one place in the window.
    EXPECT_EQ(WidgetOf(*Form1->Button2)->geometry(), WidgetOf(*Form1->Button1)->geometry());

    Press(Form1->Button2);
    ExpectState(State::Fresh);
    // Looks at each radio button as well as ItemIndex: Qt does not let the checked button of an
    // exclusive group simply be unchecked, so a mark could stay on screen after the index is
    // reset.
    for (TRadioGroup* g : {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3})
        for (int i = 0; i < static_cast<int>(g->Items().size()); ++i)
            EXPECT_FALSE(ItemOf(*g, i)->isChecked());
}

TEST_F(Assessment, EvaluateScoresTheAnswersOnShowWhenPressed) {
    // The totals follow from the indexes: 0, 1, 1 gives 4 + 4 + 5 = 13, and 0, 4, 5 gives 4 + 1 +
    // 1 = 6. The first two cases are the ends of the scale, 15 and 3.
    struct Case {
        int eye, verbal, motor;
        const char* total;
        const char* verdict;
    } cases[] = {{0, 0, 0, "15", "Сознание ясное"},
                 {3, 4, 5, "3", "Смерть мозга, а это уже не лечиться!"},
                 {0, 1, 1, "13", "Оглушение"},
                 {0, 4, 5, "6", "Кома, летальность 60%"}};
    for (const Case& c : cases) {
        // Wrong answers first, then the right ones: only the last count.
        Pick(Form1->RadioGroup1, (c.eye + 1) % 4);
        // The remainder wraps the last index round to 0, so the wrong answer is always a valid one
        // and never the right one.
        Pick(Form1->RadioGroup2, (c.verbal + 1) % 5);
        Pick(Form1->RadioGroup3, (c.motor + 1) % 6);
        // Going back to the first group must not close or clear the later ones, or the picks after
        // it would fail.
        Pick(Form1->RadioGroup1, c.eye);
        Pick(Form1->RadioGroup2, c.verbal);
        Pick(Form1->RadioGroup3, c.motor);
        ExpectState(State::Ready);
        Press(Form1->Button1);
        ExpectResult(c.total, c.verdict);
        Press(Form1->Button2);
        ExpectState(State::Fresh);
    }
}

TEST_F(Assessment, PickingTheChosenAnswerAgainChangesNothing) {
    Pick(Form1->RadioGroup1, 0);
    Pick(Form1->RadioGroup2, 0);
    Pick(Form1->RadioGroup3, 0);
    // Takes the focus away from Button1, so that only a fresh click in the third group could bring
    // it back.
    Form1->Button3->SetFocus();
    Pick(Form1->RadioGroup3, 0);
    EXPECT_FALSE(Form1->Button1->Focused()) << "no click, so Evaluate is not focused again";
    ExpectState(State::Ready);
    Pick(Form1->RadioGroup3, 4);
    EXPECT_TRUE(Form1->Button1->Focused()) << "a new motor answer focuses Evaluate";
}

TEST_F(Assessment, NewMotorAnswerAfterEvaluationKeepsTheResult) {
    Pick(Form1->RadioGroup1, 1);
    Pick(Form1->RadioGroup2, 1);
    Pick(Form1->RadioGroup3, 2);
    Press(Form1->Button1);
    // These answers would score 1 + 4 + 6 = 11 as well, so the total alone could not show a
    // recount; the index checks in ExpectState only ask that something is chosen.
    Pick(Form1->RadioGroup3, 0);
    Pick(Form1->RadioGroup1, 3);
    ExpectState(State::Evaluated);
    ExpectResult("11", "Сопор, летальность 2%");
    // Picking a motor answer normally focuses Button1, which is hidden now; the attempt must not
    // end in an error.
    EXPECT_TRUE(errors.empty()) << "the hidden Evaluate asks for no focus";
    Press(Form1->Button2);
    ExpectState(State::Fresh);
    EXPECT_FALSE(Form1->Button1->Enabled());
}

TEST_F(Assessment, BannerGoesOnTheFirstMoveOverTheSurfaceOnly) {
    QWidget* banner = WidgetOf(*Form1->Label4);
    // Moves over child controls, the banner itself included, must leave the banner up; only the
    // form's bare surface takes it away.
    MoveOver(banner, QPoint(10, 5));
    MoveOver(WidgetOf(*Form1->Button3), QPoint(5, 5));
    MoveOver(ItemOf(*Form1->RadioGroup1, 0), QPoint(5, 5));
    EXPECT_TRUE(Form1->Label4->Visible());
    MoveOver(WindowOf(*Form1), QPoint(300, 260));
    EXPECT_FALSE(Form1->Label4->Visible());
    EXPECT_FALSE(banner->isVisible());

    Pick(Form1->RadioGroup1, 0);
    Pick(Form1->RadioGroup2, 0);
    Pick(Form1->RadioGroup3, 0);
    Press(Form1->Button1);
    Press(Form1->Button2);
    EXPECT_FALSE(Form1->Label4->Visible()) << "Clear does not bring it back";
}

TEST_F(Assessment, TabFollowsTheTabOrderPastDisabledAndHiddenControls) {
    Pick(Form1->RadioGroup1, 0);
    Pick(Form1->RadioGroup2, 0);
    Pick(Form1->RadioGroup3, 0); // Evaluate has the focus now
    // One full turn of Tab, starting from Button1 and ending on it. Button2 is hidden and so
    // absent, and a group is a single stop, at its checked button.
    const std::vector<QWidget*> ring = {
        WidgetOf(*Form1->Button4),      WidgetOf(*Form1->Button3),
        ItemOf(*Form1->RadioGroup1, 0), ItemOf(*Form1->RadioGroup2, 0),
        ItemOf(*Form1->RadioGroup3, 0), WidgetOf(*Form1->Button1)};
    for (QWidget* expected : ring) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << QApplication::focusWidget()->objectName().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), ItemOf(*Form1->RadioGroup3, 0));
}

TEST_F(Assessment, KeyboardAloneCompletesAnAssessment) {
    // Nothing is chosen yet, so the focus rests on the first item: Down chooses the second, while
    // Space chooses the focused one. The answers are 1, 0 and 1, and 3 + 5 + 5 = 13.
    Form1->RadioGroup1->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // eye: По команде врача
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // verbal: Правильные ответы
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // motor: Целенапр. действия
    ASSERT_TRUE(Form1->Button1->Focused());
    // Escape must neither close the window nor undo an answer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ExpectState(State::Ready);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ExpectResult("13", "Оглушение");
    // Enter on the keypad goes to Button2, which took the focus when the result appeared.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    ExpectState(State::Fresh);
}

TEST_F(Assessment, ExitEndsTheProgram) {
    Press(Form1->Button3);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(WindowOf(*Form1)->isVisible());
}

TEST_F(Assessment, TheCloseBoxEndsTheProgramLikeExit) {
    EXPECT_FALSE(Application->Terminated());
    WindowOf(*Form1)->close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(WindowOf(*Form1)->isVisible());
}

TEST_F(Assessment, WindowHasOnlyTheCloseBoxAndTheApplicationIcon) {
    const Qt::WindowFlags flags = WindowOf(*Form1)->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    const QImage icon = WindowOf(*Form1)->windowIcon().pixmap(32, 32).toImage();
    // Asserted before the pixels are read, because an icon may yield a pixmap smaller than asked
    // for.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(icon.pixelColor(15, 15), QColor(0, 0, 0));
    EXPECT_EQ(icon.pixelColor(15, 0), QColor(0, 0, 0));
    // This pixel and its right-hand neighbour lie on either side of a colour edge, so an image
    // shifted or scaled by a pixel would fail here.
    EXPECT_EQ(icon.pixelColor(9, 9), QColor(255, 0, 0));
    EXPECT_EQ(icon.pixelColor(10, 9), QColor(0, 0, 0));
}

} // namespace

namespace {

// What the font this machine picks needs, against the room the design gives.
TEST_F(Assessment, NoTextIsClippedInTheFontThisMachinePicks) {
    for (TRadioGroup* g : {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3}) {
        QWidget* box = WidgetOf(*g);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(QString::fromStdString(g->Caption())) + 16,
                  box->width())
            << g->Caption();
        for (int i = 0; i < static_cast<int>(g->Items().size()); ++i) {
            QRadioButton* item = ItemOf(*g, i);
            QStyleOptionButton option;
            // initFrom fills in the state and rectangle of the widget but not its text, which has
            // to be set by hand.
            option.initFrom(item);
            option.text = item->text();
            // Only the left edge of this rectangle is used: it is where the text starts, past the
            // round mark.
            const QRect room =
                item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            const int needed = item->fontMetrics().horizontalAdvance(item->text());
            // A text fits if its start plus its width in the item's own font stays within the
            // item.
            EXPECT_LE(room.left() + needed, item->width()) << g->Items()[i];
            EXPECT_LE(item->geometry().right(), box->contentsRect().right()) << g->Items()[i];
            EXPECT_GE(item->height(), item->fontMetrics().height()) << g->Items()[i];
        }
    }
    for (TButton* b : {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button4}) {
        auto* w = static_cast<QPushButton*>(WidgetOf(*b));
        EXPECT_LE(w->fontMetrics().horizontalAdvance(w->text()) + 8, w->width()) << b->Caption();
    }

    // The longest result there can be still fits, and the heading stays clear of the total.
    Pick(Form1->RadioGroup1, 3);
    // The last answer in each group gives 1 + 1 + 1 = 3 and with it the long verdict. That total
    // has one digit, so "15" is then put in its place to measure a two-digit one as well.
    Pick(Form1->RadioGroup2, 4);
    Pick(Form1->RadioGroup3, 5);
    Press(Form1->Button1);
    Form1->Label1->Caption = "15";
    for (TLabel* l : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
        EXPECT_LE(l->Left() + l->Width(), Form1->ClientWidth()) << l->Caption();
    EXPECT_LT(Form1->Label3->Left() + Form1->Label3->Width(), Form1->Label1->Left());
}

// The designs' face is a bitmap font where it exists at all here: the first installed of
// its metric twin and the common faces takes its place, the twin the layout is measured in.
TEST_F(Assessment, TheDesignsFaceIsShownInItsMetricTwin) {
    // Shows the About window, so that the memo listed below has its widget.
    Press(Form1->Button4);
    std::vector<QWidget*> shown{WidgetOf(*Form1->Label4), WidgetOf(*Form1->Button1),
                                WidgetOf(*Form1->RadioGroup3), ItemOf(*Form1->RadioGroup3, 0),
                                WidgetOf(*Form2->Memo1)};
    for (QWidget* w : shown)
        EXPECT_EQ(w->font().family().toStdString(), "Liberation Sans")
            << w->objectName().toStdString();
}

} // namespace

namespace {
std::string Pasted() {
    return QGuiApplication::clipboard()->text().toStdString();
}

// The key goes to whatever has the focus, so copying must work from any control. ASSERT_NE needs a
// function that returns void, and its failure leaves only this function, not the calling test.
void CopyKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, Qt::ControlModifier);
}
} // namespace

// Ctrl+C and Ctrl+Insert copy what was evaluated, and nothing while no result is shown.
TEST_F(Assessment, CopyKeysPutTheEvaluatedLineOnTheClipboard) {
    // A marker text: finding it unchanged proves that a key press copied nothing, not even an
    // empty string.
    const std::string before = "what the clipboard held before";
    const std::string line =
        "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по команде "
        "врача (3); словесный контакт: спутанность речи (4); двигательная активность: реакция "
        "на боль (4).";
    QGuiApplication::clipboard()->setText(QString::fromStdString(before));
    Form1->RadioGroup1->SetFocus();
    CopyKey(Qt::Key_C);
    Pick(Form1->RadioGroup1, 1);
    Pick(Form1->RadioGroup2, 1);
    Pick(Form1->RadioGroup3, 2);
    // All three groups are answered here but not evaluated, so there is still nothing to copy.
    CopyKey(Qt::Key_Insert);
    EXPECT_EQ(Pasted(), before) << "before ОЦЕНИТЬ!";
    Press(Form1->Button1);
    CopyKey(Qt::Key_C);
    EXPECT_EQ(Pasted(), line);
    // Other answers, not evaluated: the result and its line stay.
    QGuiApplication::clipboard()->setText(QString::fromStdString(before));
    // With these answers a new count would be 4 + 4 + 1 = 9, so a line built from the current
    // choice and not from the evaluated one would differ.
    Pick(Form1->RadioGroup1, 0);
    Pick(Form1->RadioGroup3, 5);
    ExpectResult("11", "Сопор, летальность 2%");
    CopyKey(Qt::Key_Insert);
    EXPECT_EQ(Pasted(), line) << "after other answers";
    // Shift or Alt with them is no copy.
    QGuiApplication::clipboard()->setText(QString::fromStdString(before));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Pasted(), before);
    // Clearing drops the result, so both keys must leave the marker alone again.
    Press(Form1->Button2);
    CopyKey(Qt::Key_C);
    CopyKey(Qt::Key_Insert);
    EXPECT_EQ(Pasted(), before) << "after ОЧИСТИТЬ";
    EXPECT_EQ(Form1->Button2->AccessibleDescription(), "") << "Clear's description is as it was";
}
