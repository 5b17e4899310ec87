/*
 * Passes text to the backend's clipboard through one shared object, made on first use.
 */
#include "vcl/TClipboard.h"

#include "vcl/backend/Peers.h"

namespace vcl {

void TClipboard::SetAsText(const std::string& text) {
    Backend().SetClipboardText(text);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

} // namespace vcl
