#include "vcl/win32/Win32MemoPeer.h"

namespace vcl::win32 {

Win32MemoPeer::Win32MemoPeer(Win32FormPeer& form)
    : Win32Peer(MakeEdit(form.Handle(), WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL),
                &brush_) {}

HWND Win32MemoPeer::MakeEdit(HWND parent, DWORD style) {
    return CreateChild(parent, L"EDIT", style, WS_EX_CLIENTEDGE);
}

void Win32MemoPeer::Command(HWND, UINT code) {
    if (code == EN_SETFOCUS)
        ReportFocus();
}

void Win32MemoPeer::SetText(std::string_view text) {
    std::wstring lines;
    for (wchar_t c : Widen(text)) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    SetWindowTextW(Handle(), lines.c_str());
}

void Win32MemoPeer::SetReadOnly(bool readOnly) {
    SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0);
}

void Win32MemoPeer::SetWordWrap(bool wrap) {
    wrap_ = wrap;
    Restyle();
}

void Win32MemoPeer::SetScrollBars(bool vertical, bool horizontal) {
    vertical_ = vertical;
    horizontal_ = horizontal;
    Restyle();
}

void Win32MemoPeer::Restyle() {
    HWND old = Handle();
    // Without ES_AUTOHSCROLL an edit wraps at its width; a horizontal bar would stop that.
    DWORD style = StyleOf(old) & ~(ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL);
    // A horizontal bar asked for while wrapping is only remembered; it appears once wrapping is
    // turned off.
    if (!wrap_)
        style |= ES_AUTOHSCROLL | (horizontal_ ? WS_HSCROLL : 0);
    if (vertical_)
        style |= WS_VSCROLL;
    if (style == StyleOf(old))
        return;
    RECT r;
    GetWindowRect(old, &r);
    // MoveWindow wants the parent's client coordinates, not the screen's; the RECT is mapped as
    // two points.
    MapWindowPoints(nullptr, GetParent(old), reinterpret_cast<POINT*>(&r), 2);
    HWND edit = MakeEdit(GetParent(old), style);
    MoveWindow(edit, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    // The text is read before Replace, while the old window is still the peer's.
    SetWindowTextW(edit, TextOf(old).c_str());
    Replace(edit);
}

void Win32MemoPeer::SetColor(TColor color) {
    // Assigned in place, so the brush address given to the base at construction stays good.
    brush_ = TBrushHandle(color);
    InvalidateRect(Handle(), nullptr, TRUE);
}

} // namespace vcl::win32
