/*
 * Turns one UserEvent at a time into Qt input on the two windows and then answers questions about
 * what they show. Start makes the forms and stores the widgets behind the main window's controls;
 * those of the About window are added by FindAbout once that window has been shown. Apply looks
 * for the About window, sends the input and processes the pending events, so that later queries
 * see the settled result. The queries read the stored widgets and Qt's own focus and window state.
 */
#include "QtAssessmentDriver.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "model/AssessmentForms.h"
#include "model/AssessmentModel.h"
#include "support/QtWidgets.h"
#include "vcl/TApplication.h"

#include <QClipboard>

using namespace assessment_forms;
using namespace glasgow_model;
using namespace testing_support;

namespace {
std::string NameOf(const QWidget* w) {
    return w->objectName().toStdString();
}

} // namespace

// Start is virtual, but the class is final and its members are already built, so the call reaches
// the override here.
QtAssessmentDriver::QtAssessmentDriver() {
    Start();
}

// Stop has to run here, because in the base destructor a virtual call would no longer reach this
// override.
QtAssessmentDriver::~QtAssessmentDriver() {
    Stop();
}

void QtAssessmentDriver::Start() {
    PutBackTheClipboard();
    Create(errors_, clicks_);
    QApplication::processEvents();
    main_ = WindowOf(*Form1);
    // The keys are addresses of controls from an earlier run, so they go before the new controls
    // are entered.
    widgets_.clear();
    Know(*Form1, main_);
    for (int g = 0; g < GroupCount; ++g) {
        Know(*Group(g), groups_[g] = WidgetOf(*Group(g)));
        items_[g].clear();
        for (int i = 0; i < static_cast<int>(Group(g)->Items().size()); ++i)
            items_[g].push_back(ItemOf(*Group(g), i));
    }
    // Stops one short of ButtonCount: Gut belongs to the About window and its slot stays null
    // until FindAbout.
    for (int b = 0; b < ButtonCount - 1; ++b)
        Know(*LayerButton(b), buttons_[b] = WidgetOf(*LayerButton(b)));
    // Kept in the order of the label spots, because SpotWidget uses the spot's number as the index
    // into labels_.
    vcl::TLabel* labels[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4};
    for (int l = 0; l < 4; ++l)
        Know(*labels[l], labels_[l] = static_cast<QLabel*>(WidgetOf(*labels[l])));
    // Nothing drawn is part of a state, and drawing is most of what an event costs here.
    main_->setUpdatesEnabled(false);
    // Null means the About window has not been found in this run, which FindAbout and Apply tell
    // from about_.
    about_ = memo_ = buttons_[static_cast<int>(Button::Gut)] = nullptr;
    errors_.clear();
    clicks_ = {};
}

// The About window is made the first time it is shown.
void QtAssessmentDriver::FindAbout() {
    // Once about_ is set the lookup is skipped until the next Start, even while the window is
    // hidden again.
    if (about_ || !Form2->Visible() || !OnScreen(*Form2))
        return;
    about_ = WindowOf(*Form2);
    about_->setUpdatesEnabled(false);
    Know(*Form2, about_);
    Know(*Form2->Button1, buttons_[static_cast<int>(Button::Gut)] = WidgetOf(*Form2->Button1));
    memo_ = WidgetOf(*Form2->Memo1);
}

void QtAssessmentDriver::Know(const vcl::TControl& control, QWidget* widget) {
    widgets_[&control] = widget;
}

void QtAssessmentDriver::Stop() {
    Destroy();
}

void QtAssessmentDriver::Settle() {
    QApplication::processEvents();
}

void QtAssessmentDriver::ToFront(const vcl::TForm& form) {
    // at() throws for a form without an entry, as Form2 is before FindAbout has succeeded.
    ToFront(widgets_.at(&form));
}

void QtAssessmentDriver::ToFront(QWidget* window) {
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    // The activation is handled before the caller goes on, so any focus change it causes comes
    // before the click, not after it.
    QApplication::processEvents();
}

void QtAssessmentDriver::ClickOn(QWidget* widget) {
    // A hidden control can only be reached by sending it the click directly.
    if (widget->isVisible())
        ToFront(widget->window());
    Click(widget);
}

// A move to the middle of the widget, delivered to whatever lies uppermost there.
void QtAssessmentDriver::PointAt(QWidget* widget) {
    QWidget* window = widget->window();
    // For a 100 by 20 widget at (50, 30) in the window, the centre (49, 9) becomes (99, 39). If
    // the uppermost child there starts at (90, 35), it gets the move at its own (9, 4).
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QWidget* under = window->childAt(at);
    if (!under)
        under = window;
    MoveOver(under, under->mapFrom(window, at));
}

// A move to a point of the window where no control is, the last one found while it stays so.
void QtAssessmentDriver::PointAtSurface(QWidget* window) {
    // A reference, so a newly found point is remembered for that window. Both points start at (0,
    // 0).
    QPoint& bare = window == main_ ? mainBare_ : aboutBare_;
    // Tries points 6 pixels apart, starting at (2, 2), row by row. If a control covers them all,
    // the old point is kept.
    if (window->childAt(bare))
        for (int y = 2; y < window->height(); y += 6)
            for (int x = 2; x < window->width(); x += 6)
                if (!window->childAt(x, y)) {
                    bare = QPoint(x, y);
                    // Ends the outer loop as well, since break leaves only the inner one.
                    y = window->height();
                    break;
                }
    MoveOver(window, bare);
}

void QtAssessmentDriver::SendKey(Key key) {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Indexed by the value of Key, so the rows must stay in the order of that enum.
    const Press presses[] = {{Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
                             {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
                             {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
                             {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Return, Qt::NoModifier},
                             {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_C, Qt::ControlModifier}};
    // With no focused widget the key goes to the active window itself.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return; // no window has the keyboard
    const Press p = presses[static_cast<int>(key)];
    QTest::keyClick(target, p.key, p.modifiers);
}

// Relies on the order of Spot: labels from zero, then groups, then the main window's buttons.
// Subtracting the first spot of a range gives the array index. The memo and Gut are null until
// FindAbout has found them, and AboutSurface must not come here, as it would yield Gut.
QWidget* QtAssessmentDriver::SpotWidget(Spot spot) const {
    const int s = static_cast<int>(spot);
    if (spot <= Spot::Label4)
        return labels_[s];
    if (spot <= Spot::Group3)
        return groups_[s - static_cast<int>(Spot::Group1)];
    if (spot <= Spot::Exit)
        return buttons_[s - static_cast<int>(Spot::Evaluate)];
    if (spot == Spot::Memo)
        return memo_;
    return buttons_[static_cast<int>(Button::Gut)];
}

void QtAssessmentDriver::Apply(const UserEvent& e) {
    // An earlier event may have opened the About window, so its widgets are looked up before this
    // event needs them.
    FindAbout();
    // Reset so that the clicks recorded afterwards belong to this event alone.
    clicks_ = {};
    if (e.action == Action::Press && static_cast<Button>(e.target) == Button::Gut && !about_)
        return; // no window yet, so nothing to click
    // Closing the About window, switching to it and moving over it all use about_ or its widgets,
    // so they require that the window has been found.
    switch (e.action) {
    case Action::Pick:
        ClickOn(items_[e.target][e.item]);
        break;
    case Action::Press:
        ClickOn(buttons_[e.target]);
        break;
    case Action::Key:
        SendKey(static_cast<Key>(e.target));
        break;
    case Action::MoveOverSurface:
        PointAtSurface(main_);
        break;
    case Action::MoveOver:
        if (static_cast<Spot>(e.target) == Spot::AboutSurface)
            PointAtSurface(about_);
        else
            PointAt(SpotWidget(static_cast<Spot>(e.target)));
        break;
    case Action::CloseAbout:
        about_->close();
        break;
    case Action::CloseMain:
        main_->close();
        break;
    case Action::SwitchWindow:
        ToFront(QApplication::activeWindow() == main_ ? about_ : main_);
        break;
    }
    QApplication::processEvents();
}

std::optional<AssessmentDriver::Shown> QtAssessmentDriver::ShownOf(const vcl::TControl& control) {
    const auto known = widgets_.find(&control);
    // Controls of the About window have no entry before it is first found, which is reported as
    // unknown and not as hidden.
    if (known == widgets_.end())
        return std::nullopt;
    QWidget* w = known->second;
    // The second value ignores whether the window itself is shown, so it still tells a hidden
    // control from a visible one in a hidden window.
    return Shown{w->isVisible(), w->isVisibleTo(w->window()), w->isEnabled()};
}

bool QtAssessmentDriver::Checked(int group, int item) {
    return items_[group][item]->isChecked();
}

std::string QtAssessmentDriver::TextOf(const vcl::TControl& label) {
    return static_cast<QLabel*>(widgets_.at(&label))->text().toStdString();
}

std::string QtAssessmentDriver::ActiveWindow() {
    QWidget* front = QApplication::activeWindow();
    return front ? NameOf(front) : std::string();
}

std::string QtAssessmentDriver::Focus() {
    QWidget* f = QApplication::focusWidget();
    if (!f)
        return {};
    // A focused window gives its name alone, a control gives the window's name, a dot and its own.
    return f == f->window() ? NameOf(f) : NameOf(f->window()) + "." + NameOf(f);
}

int QtAssessmentDriver::OtherWindows() {
    int others = 0;
    // Each visible stranger adds one. A null about_ matches no window, so an About window not
    // found yet is counted too.
    for (QWidget* w : QApplication::topLevelWidgets())
        others += w->isVisible() && w != main_ && w != about_;
    return others;
}

std::string QtAssessmentDriver::Clipboard() {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtAssessmentDriver::PutBackTheClipboard() {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(glasgow_model::ClipboardAtStart));
}
