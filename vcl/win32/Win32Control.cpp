#include "vcl/win32/Win32Control.h"

#include "vcl/win32/Win32Convert.h"
#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

namespace {
constexpr wchar_t PeerProp[] = L"VclPeer";
constexpr wchar_t NameProp[] = L"VclName";
constexpr wchar_t BaseProcProp[] = L"VclBaseProc";

// Ids start past IDOK and IDCANCEL, which the dialog manager sends on its own.
int nextControlId = 100;

void SetNameAtom(HWND window, const std::string& name) {
    if (auto old = reinterpret_cast<UINT_PTR>(RemovePropW(window, NameProp)))
        GlobalDeleteAtom(static_cast<ATOM>(old));
    if (name.empty())
        return;
    const std::wstring wide = Widen(name);
    if (ATOM atom = GlobalAddAtomW(wide.c_str()))
        SetPropW(window, NameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}
} // namespace

void ReportStray(const char* what) {
    const std::wstring text = Widen(what);
    MessageBoxW(GetActiveWindow(), text.c_str(), L"glasgow", MB_OK | MB_ICONERROR);
}

Win32Control::~Win32Control() {
    if (hwnd_ && IsWindow(hwnd_)) {
        for (HWND part : Parts())
            Unbind(part);
        DestroyWindow(hwnd_);
    }
    if (hfont_)
        DeleteObject(hfont_);
}

Win32Control* Win32Control::FromHandle(HWND window) {
    return window ? static_cast<Win32Control*>(GetPropW(window, PeerProp)) : nullptr;
}

void Win32Control::Adopt(HWND window) {
    hwnd_ = window;
    SetPropW(window, PeerProp, static_cast<HANDLE>(this));
}

void Win32Control::Bind(HWND window, const std::string& name) {
    SetPropW(window, PeerProp, static_cast<HANDLE>(this));
    SetNameAtom(window, name);
    if (hfont_)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_), FALSE);
}

void Win32Control::Unbind(HWND window) {
    RemovePropW(window, PeerProp);
    SetNameAtom(window, {});
}

void Win32Control::Replace(HWND window) {
    HWND old = hwnd_;
    const bool hadFocus = FocusedPart() != nullptr;
    SetWindowPos(window, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Unbind(old);
    Adopt(window);
    SetNameAtom(window, name_);
    if (hfont_)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_), FALSE);
    MoveWindow(window, left_, top_, width_, height_, FALSE);
    EnableWindow(window, enabled_);
    ShowWindow(window, visible_ ? SW_SHOWNA : SW_HIDE);
    DestroyWindow(old);
    if (hadFocus)
        ::SetFocus(window);
}

HWND Win32Control::CreateChild(HWND parent, const wchar_t* windowClass, DWORD style,
                               DWORD exStyle) {
    const auto id = static_cast<UINT_PTR>(nextControlId++);
    return CreateWindowExW(exStyle, windowClass, L"", (style | WS_CHILD) & ~WS_VISIBLE, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
}

void Win32Control::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    MoveWindow(hwnd_, left, top, width, height, TRUE);
}

HWND Win32Control::FocusedPart() const {
    HWND focus = GetFocus();
    return focus && (focus == hwnd_ || IsChild(hwnd_, focus)) ? focus : nullptr;
}

void Win32Control::PassFocusOn(HWND from) {
    if (!form_)
        return;
    HWND window = form_->Handle();
    HWND next = GetNextDlgTabItem(window, from, FALSE);
    if (next && next != hwnd_ && !IsChild(hwnd_, next))
        ::SetFocus(next);
    else
        ::SetFocus(window);
}

void Win32Control::SetVisible(bool visible) {
    visible_ = visible;
    HWND focused = visible ? nullptr : FocusedPart();
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    if (focused)
        PassFocusOn(focused);
}

void Win32Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    HWND focused = enabled ? nullptr : FocusedPart();
    for (HWND part : Parts())
        EnableWindow(part, enabled);
    if (focused)
        PassFocusOn(focused);
}

void Win32Control::SetFont(const TFont& font) {
    font_ = font;
    HFONT created = CreateFontFor(font);
    for (HWND part : Parts())
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (hfont_)
        DeleteObject(hfont_);
    hfont_ = created;
    FontChanged();
}

void Win32Control::SetCursor(TCursor cursor) {
    cursor_ = cursor;
}

void Win32Control::SetText(std::string_view text) {
    const std::wstring wide = Widen(text);
    SetWindowTextW(hwnd_, wide.c_str());
}

void Win32Control::SetName(std::string_view name) {
    name_ = std::string(name);
    SetNameAtom(hwnd_, name_);
}

void Win32Control::SetFocus() {
    ::SetFocus(hwnd_);
}

bool Win32Control::Focused() const {
    return GetFocus() == hwnd_;
}

HBRUSH Win32Control::ControlColor(HDC dc, HWND) {
    if (!form_)
        return nullptr;
    SetTextColor(dc, ToColorRef(font_.Color));
    SetBkColor(dc, form_->Brush().Color());
    return form_->Brush().Get();
}

bool RouteFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
        auto child = reinterpret_cast<HWND>(lParam);
        Win32Control* peer = Win32Control::FromHandle(child);
        HBRUSH brush = peer ? peer->ControlColor(reinterpret_cast<HDC>(wParam), child) : nullptr;
        if (!brush)
            return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    case WM_COMMAND: {
        auto child = reinterpret_cast<HWND>(lParam);
        Win32Control* peer = Win32Control::FromHandle(child);
        if (!child || !peer)
            return false;
        Safely([&] { peer->Notify(child, HIWORD(wParam)); });
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

void Subclass(HWND window, WNDPROC procedure) {
    auto base = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    SetPropW(window, BaseProcProp, reinterpret_cast<HANDLE>(base));
}

LRESULT CallBaseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto base = reinterpret_cast<WNDPROC>(GetPropW(window, BaseProcProp));
    if (!base)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        RemovePropW(window, BaseProcProp);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
    }
    return CallWindowProcW(base, window, message, wParam, lParam);
}

} // namespace vcl::win32
