#include "vcl/win32/Win32MemoPeer.h"

#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

Win32MemoPeer::Win32MemoPeer(Win32FormPeer& form) {
    form_ = &form;
    Adopt(Make());
}

DWORD Win32MemoPeer::StyleFor(bool readOnly, bool wrap, bool vertical, bool horizontal) {
    DWORD style = WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL;
    if (readOnly)
        style |= ES_READONLY;
    if (!wrap)
        style |= ES_AUTOHSCROLL; // without it an edit wraps at its width
    if (vertical)
        style |= WS_VSCROLL;
    if (horizontal && !wrap)
        style |= WS_HSCROLL;
    return style;
}

HWND Win32MemoPeer::Make() {
    HWND edit = CreateChild(form_->Handle(), L"EDIT",
                            StyleFor(readOnly_, wrap_, vertical_, horizontal_), WS_EX_CLIENTEDGE);
    Subclass(edit, EditProc);
    SetWindowTextW(edit, text_.c_str());
    return edit;
}

void Win32MemoPeer::Rebuild() {
    Replace(Make());
}

LRESULT CALLBACK Win32MemoPeer::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) {
        // Tab leaves the memo as it leaves any control, and arriving selects nothing.
        const LRESULT code = CallBaseProc(window, message, wParam, lParam);
        return code & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
    }
    return CallBaseProc(window, message, wParam, lParam);
}

void Win32MemoPeer::SetLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined += "\r\n";
        joined += lines[i];
    }
    text_ = Widen(joined);
    SetWindowTextW(Handle(), text_.c_str());
}

void Win32MemoPeer::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    SendMessageW(Handle(), EM_SETREADONLY, readOnly, 0);
}

void Win32MemoPeer::SetWordWrap(bool wrap) {
    if (wrap == wrap_)
        return;
    wrap_ = wrap;
    Rebuild();
}

void Win32MemoPeer::SetScrollBars(bool vertical, bool horizontal) {
    if (vertical == vertical_ && horizontal == horizontal_)
        return;
    vertical_ = vertical;
    horizontal_ = horizontal;
    Rebuild();
}

void Win32MemoPeer::SetColor(TColor color) {
    brush_ = TBrushHandle(color);
    InvalidateRect(Handle(), nullptr, TRUE);
}

HBRUSH Win32MemoPeer::ControlColor(HDC dc, HWND) {
    SetTextColor(dc, ToColorRef(Font().Color));
    SetBkColor(dc, brush_.Color());
    return brush_.Get();
}

} // namespace vcl::win32
