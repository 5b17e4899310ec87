#include "vcl/qt/QtControl.h"

#include "vcl/qt/QtConvert.h"

namespace vcl::qt {

QtControl::QtControl(QWidget* widget) : widget_(widget) {
    // Pointer moves over a control stop at it; the form never sees them.
    widget_->setAttribute(Qt::WA_NoMousePropagation);
}

QtControl::~QtControl() { delete widget_.data(); }

void QtControl::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, width, height);
}

void QtControl::SetVisible(bool visible) { widget_->setVisible(visible); }

void QtControl::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

void QtControl::SetFont(const TFont& font) {
    widget_->setFont(ToQFont(font));
    QPalette palette = widget_->palette();
    const QColor color = ToQColor(font.Color);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    widget_->setPalette(palette);
}

void QtControl::SetCursor(TCursor cursor) { widget_->setCursor(ToQCursor(cursor)); }

void QtControl::SetName(std::string_view name) { widget_->setObjectName(ToQString(name)); }

void QtControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

bool QtControl::Focused() const { return widget_->hasFocus(); }

} // namespace vcl::qt
