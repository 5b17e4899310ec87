#include "vcl/qt/QtX11Events.h"

#include "vcl/qt/QtFormWidget.h"

#include <QApplication>

#include <xcb/xproto.h>

namespace vcl::qt {

namespace {
QtFormWidget* FormOf(xcb_window_t window) {
    QWidget* w = QWidget::find(static_cast<WId>(window));
    return w && w->isWindow() ? dynamic_cast<QtFormWidget*>(w) : nullptr;
}
} // namespace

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
        return mapsOwn;
    }
    case XCB_FOCUS_IN: {
        // Qt leaves focus that only follows the pointer alone, and hands it to a modal window.
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget())
            return false;
        if (QtFormWidget* form = FormOf(focus->event); form && !form->isActiveWindow())
            QApplication::setActiveWindow(form); // Qt's own activation then finds it done
        return false;
    }
    default:
        return false;
    }
}

} // namespace vcl::qt
