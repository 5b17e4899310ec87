#include "vcl/qt/QtFormPeer.h"

#include "vcl/qt/QtBuiltInImage.h"
#include "vcl/qt/QtConvert.h"
#include "vcl/qt/QtFormWidget.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWindow>

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace vcl::qt {

namespace {
// Built-in data no longer needed in memory; unchanged, it stays readable.
void GiveBackPages(std::string_view data) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(data.data()) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(data.data()) + data.size()) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}
} // namespace

QtFormPeer::QtFormPeer(QtFormPeer* owner)
    : QtPeer(new QtFormWidget(*this)), owner_(owner ? owner->Widget() : nullptr) {
    window_ = static_cast<QtFormWidget*>(Widget());
    // The form's own surface must see moves; it is the end of their way.
    window_->setAttribute(Qt::WA_NoMousePropagation, false);
}

QWidget* ClientOf(TFormPeer& form) {
    return static_cast<QtFormPeer&>(form).Widget();
}

void QtFormPeer::SetBounds(int left, int top, int clientWidth, int clientHeight) {
    window_->move(left, top);
    window_->resize(clientWidth, clientHeight);
}

void QtFormPeer::SetVisible(bool visible) {
    if (visible) {
        if (owner_) {
            window_->winId(); // their windows, made now if not yet
            owner_->winId();
            window_->windowHandle()->setTransientParent(owner_->windowHandle());
        }
        window_->show();
        // The window is made now, and the window system holds the icon: the program's pages
        // of it go back to the kernel (they come back from the file, should Qt read them).
        for (std::string_view pixels : iconPixels_)
            GiveBackPages(pixels);
        iconPixels_.clear();
        Activate();
        return;
    }
    window_->hide();
}

void QtFormPeer::Activate() {
    window_->raise();
    window_->activateWindow();
}

void QtFormPeer::SetText(std::string_view text) {
    window_->setWindowTitle(ToQString(text));
}

void QtFormPeer::SetBorderIcons(TBorderIcons icons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & static_cast<TBorderIcons>(TBorderIcon::biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & static_cast<TBorderIcons>(TBorderIcon::biMinimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & static_cast<TBorderIcons>(TBorderIcon::biMaximize))
        flags |= Qt::WindowMaximizeButtonHint;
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

void QtFormPeer::SetIcon(std::string_view resourceName) {
    // The icon, and the larger sizes drawn from it where they are built in (NAME_48...).
    QIcon icon;
    const std::string name(resourceName);
    for (const std::string& each : {name, name + "_48", name + "_64", name + "_128", name + "_256"})
        if (const TResource* r = FindRegistered(each))
            if (const QImage image = BuiltInImage(r->Data); !image.isNull()) {
                icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
                iconPixels_.push_back(r->Data); // shown from the program's own pages
            }
    if (!icon.isNull())
        window_->setWindowIcon(icon);
}

// Qt's styles draw the focus frame only in a window whose focus the keyboard moved, which
// Qt marks only when its own focus chain moves it.
void QtFormPeer::ShowFocusCues() {
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focused = window_->focusWidget())
        focused->update();
}

} // namespace vcl::qt
