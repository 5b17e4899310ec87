/*
 * Opens the About window by the program's own means and compares what the vcl layer reports with
 * what the Qt widgets show. The two forms are reached through the globals Form1 and Form2, so a
 * test that releases a form must null its global and build new forms before going on. Focus and
 * activation arrive as Qt events, so processEvents runs between an action and the checks that
 * depend on them. The later tests cover lifetime: hiding, closing, and release in either order or
 * from inside a handler.
 */
#include "FormsFixture.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QWindow>

#include <functional>
#include <utility>

using namespace vcl;
using namespace testing_support;

namespace {

// The note as it must read; '|' marks the end of a line that ends in a space.
const char* const NoteFixture[] = {
    "Программа создана для быстрой оценки глубины комы |",
    "по шкале Глазго. Надеюсь, что ее использование не |",
    "вызовет больших сложностей. |",
    "Но так как встречаются танкисты, то поясняю. |",
    "Выбираете нужный пункт в КАЖДОЙ группе, затем жмете",
    "кнопку с надписью \"Оценить\" и будет вам счастье!",
    "Если захотелось еще раз побаловаться жмете батон |",
    "(от англ. button -кнопка)\"Очистить\".",
    "Ахтунг! Кнопка \"Оценить\" активируется лишь при выборе |",
    "всех трех основопологающих признаков. |",
    "",
    "Распространяется \"как есть.\" |",
    "",
    "Created by Mirtelis,",
    "по вопросам обращаться на e-mail: mirtelis@example.org",
};

// Takes one trailing '|' off an entry and leaves the space before it, so "сложностей. |" is
// expected to end in a space. Each entry is copied into a string first, so the fixture stays
// unchanged.
std::vector<std::string> ExpectedNote() {
    std::vector<std::string> lines;
    for (std::string line : NoteFixture) {
        // An empty entry has no last character, so empty() must be asked before back().
        if (!line.empty() && line.back() == '|')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class About : public FormsFixture {
protected:
    // Its windows are made when it is first shown.
    QPlainTextEdit* Memo() {
        Form2->Show();
        return static_cast<QPlainTextEdit*>(WidgetOf(*Form2->Memo1));
    }
    // Compares with the focus of the whole application, so it is also false when another window,
    // or none, has the focus.
    bool GutFocused() { return QApplication::focusWidget() == WidgetOf(*Form2->Button1); }
};

TEST_F(About, NoteReadsLineForLine) {
    EXPECT_EQ(Form2->Memo1->Lines(), ExpectedNote());
    const QStringList shown = Memo()->toPlainText().split('\n');
    // Thirteen lines of text and two blank ones, which split keeps. The count is asserted first
    // because the loop indexes both lists up to 14.
    ASSERT_EQ(shown.size(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(shown[i].toStdString(), ExpectedNote()[i]) << "line " << i + 1;
}

TEST_F(About, ShownByAboutHiddenByGutAndShownAgain) {
    EXPECT_FALSE(OnScreen(*Form2));
    // The second round shows that the first only hid the form: the same Form2 comes back with its
    // note and with the focus on Button1.
    for (int round = 0; round < 2; ++round) {
        Press(Form1->Button4);
        QApplication::processEvents();
        EXPECT_TRUE(WindowOf(*Form2)->isVisible());
        EXPECT_TRUE(GutFocused()) << "round " << round;
        EXPECT_EQ(Form2->Memo1->Lines(), ExpectedNote());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(WindowOf(*Form2)->isVisible());
        EXPECT_FALSE(Application->Terminated());
        // What a window manager does once the About window is gone.
        WindowOf(*Form1)->activateWindow();
        QApplication::processEvents();
    }
}

TEST_F(About, AboutTwiceGivesOneWindowAtTheFront) {
    Press(Form1->Button4);
    WindowOf(*Form1)->activateWindow();
    QApplication::processEvents();
    Press(Form1->Button4);
    QApplication::processEvents();
    // Each top-level window that is both visible and so titled adds one, so a second copy of the
    // form would make this 2.
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->isVisible() && w->windowTitle() == "О программе";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Form2->Active());
    EXPECT_TRUE(GutFocused());
}

TEST_F(About, ComingBackToTheWindowRefocusesGut) {
    Press(Form1->Button4);
    QApplication::processEvents();
    // Moves the focus off Button1 first. Qt gives a window back its last focused widget, here the
    // memo, so finding Button1 focused later must be the form's own doing.
    Memo()->setFocus();
    WindowOf(*Form1)->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(Form1->Active());
    WindowOf(*Form2)->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(GutFocused());
}

// Its own top-level window, which the window system keeps above the main one: no Qt
// parent, so neither window's widgets delete the other's, whichever form goes first.
TEST_F(About, ItsWindowIsTransientForTheMainOneAndEitherFormMayGoFirst) {
    // Both orders run in one test. The first pass ends with the globals null, which is what makes
    // the second call SetUp for a new pair.
    for (const bool mainFirst : {true, false}) {
        if (!Form1) {
            SetUp();
        }
        Press(Form1->Button4);
        QApplication::processEvents();
        QWidget* about = WindowOf(*Form2);
        ASSERT_TRUE(about->isWindow());
        EXPECT_EQ(about->parentWidget(), nullptr);
        ASSERT_NE(about->windowHandle(), nullptr);
        EXPECT_EQ(about->windowHandle()->transientParent(), WindowOf(*Form1)->windowHandle());
        vcl::TForm* forms[] = {Form1, Form2};
        if (!mainFirst)
            std::swap(forms[0], forms[1]);
        // Events are processed after each Release, so that one form is gone before the other is
        // released.
        forms[0]->Release();
        QApplication::processEvents();
        forms[1]->Release();
        QApplication::processEvents();
        EXPECT_EQ(Application->ComponentCount(), 0) << (mainFirst ? "main first" : "About first");
        Application->DestroyForms();
        Form1 = nullptr;
        Form2 = nullptr;
    }
}

// Released from its own handler, the window goes as the key's or the click's step ends,
// with Qt still delivering the event: nothing of it is touched after (the sanitizer stage
// runs this too). The input comes through the window, as the platform's does.
TEST_F(About, ReleasedFromItsOwnHandlerItGoesWhenTheStepEnds) {
    // One way of input and the handler that is to release the form during it; how only labels the
    // failures.
    const struct Case {
        const char* how;
        std::function<void(QWindow*, QWidget* gut)> input;
        enum { KeyPreview, OnClick, OnMouseMove } by;
    } cases[] = {
        {"Enter, released by the key preview",
         [](QWindow* w, QWidget*) { QTest::keyEvent(QTest::Press, w, Qt::Key_Return); },
         Case::KeyPreview},
        {"a click on Gut!, released by its OnClick",
         [](QWindow* w, QWidget* gut) {
             // The event is sent to the window, so the button's centre is mapped to window
             // coordinates.
             QTest::mouseClick(w, Qt::LeftButton, {},
                               gut->mapTo(gut->window(), gut->rect().center()));
         },
         Case::OnClick},
        {"Space on Gut!, released by its OnClick",
         [](QWindow* w, QWidget*) {
             // A Qt button clicks when Space is let go, so the form must outlive the press and go
             // during the release.
             QTest::keyEvent(QTest::Press, w, Qt::Key_Space);
             QTest::keyEvent(QTest::Release, w, Qt::Key_Space);
         },
         Case::OnClick},
        {"a move over the bare window, released by its OnMouseMove",
         [](QWindow* w, QWidget* gut) {
             // Level with the button's centre but 8 pixels from the left edge, to meet the
             // window's surface and not the button.
             QTest::mouseMove(w, QPoint(8, gut->mapTo(gut->window(), gut->rect().center()).y()));
         },
         Case::OnMouseMove},
    };
    for (const Case& c : cases) {
        if (!Form2) {
            TearDown();
            SetUp();
        }
        Press(Form1->Button4);
        QApplication::processEvents();
        ASSERT_TRUE(GutFocused()) << c.how;
        int clicks = 0;
        TForm2* about = Form2;
        // Replaces the button's handler in every case, so that clicks also shows when none came:
        // Return taken by the key preview must not go on to press Button1.
        about->Button1->OnClick = [about, &clicks, &c](TObject*) {
            ++clicks;
            if (c.by == Case::OnClick)
                about->Release();
        };
        if (c.by == Case::KeyPreview) {
            about->KeyPreview = true;
            about->OnKeyDown = [about](TObject*, Word&, TShiftState) { about->Release(); };
        }
        if (c.by == Case::OnMouseMove)
            about->OnMouseMove = [about](TObject*, TShiftState, int, int) { about->Release(); };
        // Fetched before the input, since the form may not be asked for anything once it has
        // released itself.
        QWindow* window = WindowOf(*about)->windowHandle();
        c.input(window, WidgetOf(*about->Button1));
        QApplication::processEvents();
        EXPECT_EQ(clicks, c.by == Case::OnClick ? 1 : 0) << c.how;
        // The one component left is the main form.
        EXPECT_EQ(Application->ComponentCount(), 1) << c.how;
        EXPECT_EQ(QApplication::topLevelWidgets().size(), 1)
            << c.how << ": its window goes with it";
        EXPECT_TRUE(Form1->Active()) << c.how;
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*Form1->Button4)) << c.how;
        // The form is gone, so the global would dangle; null also tells the next case to rebuild
        // the fixture.
        Form2 = nullptr;
    }
}

TEST_F(About, NoteCanBeSelectedAndCopiedButNotChanged) {
    Press(Form1->Button4);
    QApplication::processEvents();
    QPlainTextEdit* memo = Memo();
    memo->setFocus();
    const QString before = memo->toPlainText();
    QTest::keyClicks(memo, "abc");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    // Known foreign text: a paste that got through would show in the memo, and the copy below
    // cannot pass on old contents.
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), before);

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), before);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(About, CloseRequestHidesWithoutEndingTheProgram) {
    Press(Form1->Button4);
    // Goes through Qt's close event, not the button's handler.
    WindowOf(*Form2)->close();
    EXPECT_FALSE(WindowOf(*Form2)->isVisible());
    EXPECT_FALSE(Application->Terminated());
    Press(Form1->Button4);
    EXPECT_TRUE(WindowOf(*Form2)->isVisible());
}

TEST_F(About, ExitWithTheAboutWindowOpenEndsTheProgram) {
    Press(Form1->Button4);
    Press(Form1->Button3);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(About, WindowHasNoCaptionBarButtons) {
    // The flags are read from the window's widget, which exists only once the form has been shown.
    Form2->Show();
    const Qt::WindowFlags flags = WindowOf(*Form2)->windowFlags();
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags & hint) << hint;
    EXPECT_EQ(Form2->Caption(), "О программе");
    EXPECT_EQ(Form2->Memo1->Width(), Form2->ClientWidth()) << "the note spans the window";
}

} // namespace
