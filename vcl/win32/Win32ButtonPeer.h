#pragma once

#include "vcl/win32/Win32Control.h"

namespace vcl::win32 {

// A plain push button, never a default one: Enter presses only the focused button,
// which the message loop sees to.
class Win32ButtonPeer : public TButtonPeer, public Win32Control {
public:
    explicit Win32ButtonPeer(Win32FormPeer& form);
    void SetText(std::string_view text) override;
    void Notify(HWND window, UINT code) override;
    void Press();
};

} // namespace vcl::win32
