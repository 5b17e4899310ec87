#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <map>

namespace vcl::qt {

// Two X11 events the toolkit answers after the first picture, each with a picture of its own:
// the server's Expose of a window being mapped, which Qt has already answered with a whole
// window's expose of its own when the map was reported, and the input focus given to a window
// as it is mapped, which Qt passes on only after the exposes before it are painted, so that
// the focused control is drawn a second time to show its focus. Both are taken here.
class QtX11Events : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    static void TakeFocusGiven(std::uint32_t window);

    std::map<std::uint32_t, std::uint16_t> mapped_; // window: the sequence its map came with
};

} // namespace vcl::qt
