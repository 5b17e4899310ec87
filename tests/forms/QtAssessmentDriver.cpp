#include "QtAssessmentDriver.h"

#include "AssessmentForms.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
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

// The clipboard as the program found it, so that a copy that ought to change nothing shows.
void PutBackTheClipboard() {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(glasgow_model::ClipboardAtStart));
}
} // namespace

QtAssessmentDriver::QtAssessmentDriver() {
    Start();
}

QtAssessmentDriver::~QtAssessmentDriver() {
    Stop();
}

void QtAssessmentDriver::Start() {
    PutBackTheClipboard();
    Create(errors_, clicks_);
    QApplication::processEvents();
    main_ = WindowOf(*Form1);
    for (int g = 0; g < GroupCount; ++g) {
        groups_[g] = WidgetOf(*Group(g));
        items_[g].clear();
        for (int i = 0; i < static_cast<int>(Group(g)->Items().size()); ++i)
            items_[g].push_back(ItemOf(*Group(g), i));
    }
    for (int b = 0; b < ButtonCount - 1; ++b)
        buttons_[b] = WidgetOf(*LayerButton(b));
    vcl::TLabel* labels[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4};
    for (int l = 0; l < 4; ++l)
        labels_[l] = static_cast<QLabel*>(WidgetOf(*labels[l]));
    // Nothing drawn is part of a state, and drawing is most of what an event costs here.
    main_->setUpdatesEnabled(false);
    about_ = memo_ = buttons_[static_cast<int>(Button::Gut)] = nullptr;
    errors_.clear();
    clicks_ = {};
}

// The About window is made the first time it is shown.
void QtAssessmentDriver::FindAbout() {
    if (about_ || !Form2->Visible() || !OnScreen(*Form2))
        return;
    about_ = WindowOf(*Form2);
    about_->setUpdatesEnabled(false);
    buttons_[static_cast<int>(Button::Gut)] = WidgetOf(*Form2->Button1);
    memo_ = WidgetOf(*Form2->Memo1);
}

void QtAssessmentDriver::Stop() {
    Destroy();
}

void QtAssessmentDriver::ResetFully() {
    Stop();
    Start();
}

// The design's starting values put back through the layer, in a few microseconds where
// making the windows anew takes milliseconds; the explorer checks what this shows against
// the fresh window before it relies on it.
void QtAssessmentDriver::Reset() {
    if (!Form1 || vcl::Application->Terminated()) {
        ResetFully();
        return;
    }
    PutBackTheStart();
    PutBackTheClipboard();
    ToFront(main_);
    Form1->RadioGroup1->SetFocus();
    QApplication::processEvents();
    errors_.clear();
    clicks_ = {};
}

// What the window manager does for a click on a window that is not in front.
void QtAssessmentDriver::ToFront(QWidget* window) {
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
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
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QWidget* under = window->childAt(at);
    if (!under)
        under = window;
    MoveOver(under, under->mapFrom(window, at));
}

// A move to a point of the window where no control is, the last one found while it stays so.
void QtAssessmentDriver::PointAtSurface(QWidget* window) {
    QPoint& bare = window == main_ ? mainBare_ : aboutBare_;
    if (window->childAt(bare))
        for (int y = 2; y < window->height(); y += 6)
            for (int x = 2; x < window->width(); x += 6)
                if (!window->childAt(x, y)) {
                    bare = QPoint(x, y);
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
    const Press presses[] = {{Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
                             {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
                             {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
                             {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Return, Qt::NoModifier},
                             {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_C, Qt::ControlModifier}};
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return; // no window has the keyboard
    const Press p = presses[static_cast<int>(key)];
    QTest::keyClick(target, p.key, p.modifiers);
}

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
    FindAbout();
    clicks_ = {};
    if (e.action == Action::Press && static_cast<Button>(e.target) == Button::Gut && !about_)
        return; // no window yet, so nothing to click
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

WindowView QtAssessmentDriver::Observe() {
    FindAbout();
    WindowView v;
    v.errors = errors_;
    v.ended = vcl::Application->Terminated();
    if (v.ended)
        return v;
    const auto mismatch = [&v](bool differs, const std::string& what) {
        if (differs)
            v.layerMismatch.push_back(what);
    };
    for (int g = 0; g < GroupCount; ++g) {
        v.itemIndex[g] = Group(g)->ItemIndex();
        v.checked[g] = -1;
        for (int i = 0; i < static_cast<int>(items_[g].size()); ++i)
            if (items_[g][i]->isChecked())
                v.checked[g] = v.checked[g] == -1 ? i : -2;
        v.groupClicks[g] = clicks_[g];
        v.groupEnabled[g] = groups_[g]->isEnabled();
        mismatch(Group(g)->Enabled() != v.groupEnabled[g], Group(g)->Name() + " enabled");
    }
    for (int b = 0; b < ButtonCount; ++b) {
        QWidget* w = buttons_[b];
        if (!w) {
            v.buttons[b] = {false, LayerButton(b)->Enabled()};
            continue;
        }
        v.buttons[b] = {w->isVisible(), w->isEnabled()};
        mismatch(LayerButton(b)->Visible() != w->isVisibleTo(w->window()),
                 ButtonName(static_cast<Button>(b)) + " visible");
        mismatch(LayerButton(b)->Enabled() != w->isEnabled(),
                 ButtonName(static_cast<Button>(b)) + " enabled");
    }
    std::string* texts[] = {&v.total, &v.verdict, &v.heading};
    vcl::TLabel* layerLabels[] = {Form1->Label1, Form1->Label2, Form1->Label3};
    for (int l = 0; l < 3; ++l) {
        *texts[l] = labels_[l]->text().toStdString();
        mismatch(layerLabels[l]->Caption() != *texts[l], layerLabels[l]->Name() + " caption");
    }
    v.banner = labels_[3]->isVisible();
    v.clipboard = QGuiApplication::clipboard()->text().toStdString();
    mismatch(Form1->Label4->Visible() != labels_[3]->isVisibleTo(main_), "Label4 visible");
    v.aboutVisible = about_ && about_->isVisible();
    mismatch(Form2->Visible() != v.aboutVisible, "Form2 visible");
    if (QWidget* front = QApplication::activeWindow())
        v.active = NameOf(front);
    if (QWidget* f = QApplication::focusWidget())
        v.focus = f == f->window() ? NameOf(f) : NameOf(f->window()) + "." + NameOf(f);
    for (QWidget* w : QApplication::topLevelWidgets())
        v.otherWindows += w->isVisible() && w != main_ && w != about_;
    return v;
}
