#include "vcl/qt/QtFormPeer.h"

#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFormWidget.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace vcl::qt {

QtFormPeer::QtFormPeer() : QtControl(new QtFormWidget(*this)) {
    window_ = static_cast<QtFormWidget*>(Widget());
    // The form's own surface must see moves; its controls stop theirs.
    window_->setAttribute(Qt::WA_NoMousePropagation, false);
}

QWidget* ClientOf(TFormPeer& form) { return dynamic_cast<QtFormPeer&>(form).Widget(); }

void QtFormPeer::SetVisible(bool visible) {
    if (!visible)
        Hide();
}

void QtFormPeer::SetText(std::string_view text) { window_->setWindowTitle(ToQString(text)); }

void QtFormPeer::SetPlacement(int left, int top, int clientWidth, int clientHeight) {
    window_->move(left, top);
    window_->resize(clientWidth, clientHeight);
}

void QtFormPeer::SetBorderIcons(TBorderIcons icons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & static_cast<TBorderIcons>(TBorderIcon::biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons & static_cast<TBorderIcons>(TBorderIcon::biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (icons & static_cast<TBorderIcons>(TBorderIcon::biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    const bool shown = window_->isVisible();
    window_->setWindowFlags(flags);
    if (shown)
        window_->show();
}

void QtFormPeer::SetColor(TColor color) {
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    window_->setPalette(palette);
}

void QtFormPeer::SetIcon(const TIconImage& icon) {
    QImage image(icon.Width, icon.Height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x)
            image.setPixel(x, y, icon.Pixels[static_cast<std::size_t>(y * icon.Width + x)]);
    window_->setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void QtFormPeer::SetTabOrder(const std::vector<TControlPeer*>& controls) {
    QWidget* previous = nullptr;
    for (TControlPeer* peer : controls)
        for (QWidget* w : dynamic_cast<QtControl&>(*peer).TabWidgets()) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
}

void QtFormPeer::Show() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtFormPeer::Hide() {
    const bool active = window_->isActiveWindow();
    window_->hide();
    // As on Windows, another of the program's windows takes over the keyboard;
    // without a window manager nobody else would give it one.
    if (active)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_ && w->isVisible() && dynamic_cast<QtFormWidget*>(w)) {
                w->activateWindow();
                break;
            }
}

bool QtFormPeer::Active() const { return window_->isActiveWindow(); }

} // namespace vcl::qt
