#include "vcl/win32/Win32ButtonPeer.h"

#include "vcl/win32/Win32Convert.h"
#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

Win32ButtonPeer::Win32ButtonPeer(Win32FormPeer& form) {
    form_ = &form;
    Adopt(CreateChild(form.Handle(), L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP));
}

void Win32ButtonPeer::SetText(std::string_view text) {
    const std::wstring caption = LiteralAmpersands(Widen(text));
    SetWindowTextW(Handle(), caption.c_str());
}

void Win32ButtonPeer::Notify(HWND, UINT code) {
    if (code == BN_CLICKED)
        Press();
}

void Win32ButtonPeer::Press() {
    if (Pressed)
        Pressed();
}

} // namespace vcl::win32
