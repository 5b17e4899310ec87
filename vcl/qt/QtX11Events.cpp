#include "vcl/qt/QtX11Events.h"

#include "vcl/qt/QtFormWidget.h"

#include <QApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vcl::qt {

namespace {
QtFormWidget* FormOf(xcb_window_t window) {
    QWidget* w = QWidget::find(static_cast<WId>(window));
    return w && w->isWindow() ? dynamic_cast<QtFormWidget*>(w) : nullptr;
}
} // namespace

// The window asked for the input focus as it was mapped, and the server has answered by now;
// Qt passes it on only after the exposes queued before it, and its reader thread may not even
// have read it yet: a form that has it is made active before its first frame is painted.
void QtX11Events::TakeFocusGiven(std::uint32_t window) {
    QtFormWidget* form = FormOf(window);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!form || form->isActiveWindow() || !x11 || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return;
    xcb_connection_t* connection = x11->connection();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (reply && reply->focus == window)
        QApplication::setActiveWindow(form); // Qt's own activation then finds it done
    std::free(reply);
}

bool QtX11Events::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
        const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
        if (map->event == map->window && FormOf(map->window))
            mapped_[map->window] = map->sequence;
        return false;
    }
    case XCB_EXPOSE: {
        // The map's own exposure comes with the map's sequence number and was answered by
        // the whole-window picture drawn after it; a later one comes with a later number.
        const auto* expose = static_cast<const xcb_expose_event_t*>(message);
        const auto it = mapped_.find(expose->window);
        if (it == mapped_.end())
            return false;
        const bool mapsOwn = it->second == expose->sequence;
        if (!mapsOwn || expose->count == 0)
            mapped_.erase(it);
        if (mapsOwn && expose->count == 0)
            TakeFocusGiven(expose->window);
        return mapsOwn;
    }
    default:
        return false;
    }
}

} // namespace vcl::qt
