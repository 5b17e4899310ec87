#pragma once

#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

// A plain push button, never a default one: Enter reaches the layer as a key.
class Win32ButtonPeer : public Win32Peer<TButtonPeer> {
public:
    explicit Win32ButtonPeer(Win32FormPeer& form);
    void SetCaption(const TShownCaption& caption) override;
    void Command(HWND window, UINT code) override;
};

} // namespace vcl::win32
