#pragma once

// Reaching the Qt widgets of a form by the names its design gives, to drive them with
// real input events.

#include "vcl/TForm.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace testing_support {

inline QWidget* WindowOf(const vcl::TForm& form) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromStdString(form.Name()))
            return w;
    throw std::runtime_error("no window for " + form.Name());
}

// False also for a form whose window has not been made yet.
inline bool OnScreen(const vcl::TForm& form) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromStdString(form.Name()))
            return w->isVisible();
    return false;
}

inline QWidget* FindWidget(const vcl::TForm& form, const std::string& name) {
    QWidget* w = WindowOf(form)->findChild<QWidget*>(QString::fromStdString(name));
    if (!w)
        throw std::runtime_error("no widget " + name);
    return w;
}

inline QWidget* WidgetOf(const vcl::TControl& control) {
    return FindWidget(*control.Parent(), control.Name());
}

// An answer of a radio group: its buttons are named after the group and their index.
inline QRadioButton* ItemOf(const vcl::TControl& group, int index) {
    return static_cast<QRadioButton*>(
        FindWidget(*group.Parent(), group.Name() + "_" + std::to_string(index)));
}

inline void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}

inline void MoveOver(QWidget* w, QPoint at) {
    // A real pointer move with no button: what hovering delivers.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace testing_support
