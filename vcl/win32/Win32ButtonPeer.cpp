/*
 * Puts a system push button behind the layer's button: the parent's WM_COMMAND arrives at Command,
 * which reports focus or calls Pressed if one is set. Without BS_NOTIFY, BN_SETFOCUS would not be
 * sent.
 */
#include "vcl/win32/Win32ButtonPeer.h"

namespace vcl::win32 {

Win32ButtonPeer::Win32ButtonPeer(Win32FormPeer& form)
    : Win32Peer(
          CreateChild(form.Handle(), L"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_GROUP),
          &form.Brush()) {}

void Win32ButtonPeer::SetCaption(const TShownCaption& caption) {
    SetWindowTextW(Handle(), WithAccessKey(caption).c_str());
}

void Win32ButtonPeer::Command(HWND, UINT code) {
    if (code == BN_SETFOCUS)
        ReportFocus();
    else if (code == BN_CLICKED && Pressed)
        Pressed();
}

} // namespace vcl::win32
