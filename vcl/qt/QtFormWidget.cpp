#include "vcl/qt/QtFormWidget.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>

namespace vcl::qt {

namespace {
TShiftState ShiftOf(const QMouseEvent& e) {
    TShiftState s = 0;
    const auto bit = [](TShift t) { return static_cast<TShiftState>(t); };
    if (e.modifiers() & Qt::ShiftModifier)
        s |= bit(TShift::ssShift);
    if (e.modifiers() & Qt::AltModifier)
        s |= bit(TShift::ssAlt);
    if (e.modifiers() & Qt::ControlModifier)
        s |= bit(TShift::ssCtrl);
    if (e.buttons() & Qt::LeftButton)
        s |= bit(TShift::ssLeft);
    if (e.buttons() & Qt::RightButton)
        s |= bit(TShift::ssRight);
    if (e.buttons() & Qt::MiddleButton)
        s |= bit(TShift::ssMiddle);
    return s;
}

// A screen reader announces a form as a window (frame) with its caption;
// Qt's default for a plain top-level widget is a nameless "filler".
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<QtFormWidget*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}
} // namespace

QtFormWidget::QtFormWidget(TFormPeer& peer) : QWidget(nullptr, Qt::Window), peer_(peer) {
    static const bool accessible = (QAccessible::installFactory(FormAccessible), true);
    (void)accessible;
    setAutoFillBackground(true);
}

void QtFormWidget::PointerMoved(const QMouseEvent& event, QWidget* w) {
    const QPoint p = w->mapTo(this, event.position().toPoint());
    if (peer_.MouseMoved)
        peer_.MouseMoved(ShiftOf(event), p.x(), p.y());
}

void QtFormWidget::closeEvent(QCloseEvent* event) {
    // The form decides: the main one ends the program, others hide.
    event->ignore();
    if (peer_.CloseRequested)
        peer_.CloseRequested();
}

bool QtFormWidget::event(QEvent* event) {
    // Sent before Qt puts the focus back in the window: the layer's choice comes first,
    // and Qt's own finds the focus already where it would put it.
    const QPointer<QtFormWidget> alive(this);
    if (event->type() == QEvent::WindowActivate && peer_.Activated)
        peer_.Activated();
    if (event->type() == QEvent::WindowDeactivate && peer_.Deactivated)
        peer_.Deactivated();
    // Released by its OnActivate, the window is gone: nothing more of it.
    return alive ? QWidget::event(event) : true;
}

} // namespace vcl::qt
