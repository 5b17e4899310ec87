#include "vcl/win32/Win32FormPeer.h"

#include <windowsx.h>

#include <cstdio>
#include <cstdlib>

namespace vcl::win32 {

namespace {
constexpr TBorderIcons Bit(TBorderIcon icon) {
    return static_cast<TBorderIcons>(icon);
}
constexpr DWORD IconStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

TShiftState ShiftOf(WPARAM keys) {
    TShiftState s = 0;
    const auto bit = [](TShift t) { return static_cast<TShiftState>(t); };
    if (keys & MK_SHIFT)
        s |= bit(TShift::ssShift);
    if (GetKeyState(VK_MENU) < 0)
        s |= bit(TShift::ssAlt);
    if (keys & MK_CONTROL)
        s |= bit(TShift::ssCtrl);
    if (keys & MK_LBUTTON)
        s |= bit(TShift::ssLeft);
    if (keys & MK_RBUTTON)
        s |= bit(TShift::ssRight);
    if (keys & MK_MBUTTON)
        s |= bit(TShift::ssMiddle);
    return s;
}

bool CanTakeFocus(HWND window, HWND form) {
    for (HWND w = window; w && w != form; w = GetParent(w))
        if (!IsWindowVisible(w) || !IsWindowEnabled(w))
            return false;
    return window && IsChild(form, window);
}

// Only the first window the program shows takes the show state it was started with,
// maximized or minimized as a shortcut may ask; anything else shows it as it is.
bool firstShow = true;

int FirstShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return SW_SHOW;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
        return startup.wShowWindow;
    default:
        return SW_SHOW;
    }
}
} // namespace

DWORD Win32FormPeer::StyleFor(TBorderIcons icons) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
    if (icons & Bit(TBorderIcon::biSystemMenu)) {
        style |= WS_SYSMENU;
        if (icons & Bit(TBorderIcon::biMinimize))
            style |= WS_MINIMIZEBOX;
        if (icons & Bit(TBorderIcon::biMaximize))
            style |= WS_MAXIMIZEBOX;
    }
    return style;
}

Win32FormPeer::Win32FormPeer(HWND owner)
    : style_(StyleFor(Bit(TBorderIcon::biSystemMenu) | Bit(TBorderIcon::biMinimize) |
                      Bit(TBorderIcon::biMaximize))) {
    static int formCount = 0;
    className_ = L"VclForm" + std::to_wstring(++formCount);
    HINSTANCE instance = GetModuleHandleW(nullptr);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    if (!windowClass.hIcon)
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className_.c_str();
    RegisterClassExW(&windowClass);

    HWND window = CreateWindowExW(0, className_.c_str(), L"", style_, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance,
                                  static_cast<Win32Control*>(this));
    if (!window) {
        // Without its window the program has nothing to wait for.
        std::fprintf(stderr, "glasgow: cannot create a window (error %lu)\n", GetLastError());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

Win32FormPeer::~Win32FormPeer() {
    HWND window = Handle();
    // The window goes while the peer can still answer for it, but reports nothing.
    MouseMoved = nullptr;
    CloseRequested = nullptr;
    Activated = nullptr;
    if (IsWindow(window)) {
        Unbind(window);
        DestroyWindow(window);
    }
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
    if (bigIcon_)
        DestroyIcon(bigIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
}

LRESULT CALLBACK Win32FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* peer = static_cast<Win32Control*>(create->lpCreateParams);
        static_cast<Win32FormPeer*>(peer)->Adopt(window);
    }
    auto* peer = dynamic_cast<Win32FormPeer*>(FromHandle(window));
    if (!peer)
        return DefWindowProcW(window, message, wParam, lParam);
    return peer->OnMessage(message, wParam, lParam);
}

LRESULT Win32FormPeer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Handle();
    LRESULT result = 0;
    if (RouteFromChild(message, wParam, lParam, result))
        return result;

    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush_.Get());
        return 1;
    }
    case WM_MOUSEMOVE: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Over a child (a disabled one passes its moves on to us) the move is not ours.
        if (ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE) == window && MouseMoved)
            Safely([&] { MouseMoved(ShiftOf(wParam), at.x, at.y); });
        return 0;
    }
    case WM_SETCURSOR: {
        auto over = reinterpret_cast<HWND>(wParam);
        Win32Control* peer = FromHandle(over);
        if (LOWORD(lParam) == HTCLIENT && peer && peer->Cursor() != crDefault) {
            ::SetCursor(CursorFor(peer->Cursor()));
            return TRUE;
        }
        if (over != window)
            return FALSE; // the child's own cursor, as an edit's I-beam
        break;
    }
    case WM_CLOSE:
        if (CloseRequested)
            Safely([&] { CloseRequested(); });
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                lastFocus_ = focus;
        } else {
            if (!HIWORD(wParam))
                RestoreFocus();
            if (Activated)
                Safely([&] { Activated(); });
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
        if (target)
            ::SetFocus(target);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// As a dialog does: back to the control that had the focus, else the first tab stop.
void Win32FormPeer::RestoreFocus() {
    HWND window = Handle();
    HWND target = CanTakeFocus(lastFocus_, window) ? lastFocus_ : nullptr;
    if (!target) {
        HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
        if (CanTakeFocus(first, window))
            target = first;
    }
    if (target && GetFocus() != target)
        ::SetFocus(target);
}

void Win32FormPeer::SetVisible(bool visible) {
    if (!visible)
        Hide();
}

void Win32FormPeer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    EnableWindow(Handle(), enabled);
}

void Win32FormPeer::SetPlacement(int left, int top, int clientWidth, int clientHeight) {
    left_ = left;
    top_ = top;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    Place();
}

void Win32FormPeer::Place() {
    RECT frame{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&frame, style_, FALSE, GetWindowLongW(Handle(), GWL_EXSTYLE));
    SetWindowPos(Handle(), nullptr, left_, top_, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32FormPeer::SetBorderIcons(TBorderIcons icons) {
    style_ = StyleFor(icons);
    const auto current = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
    SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>((current & ~IconStyles) | style_));
    Place();
}

void Win32FormPeer::SetColor(TColor color) {
    brush_ = TBrushHandle(color);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Win32FormPeer::SetIcon(const TIconImage& icon) {
    HICON big = CreateIconFrom(icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    HICON small =
        CreateIconFrom(icon, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (!big || !small) {
        if (big)
            DestroyIcon(big);
        if (small)
            DestroyIcon(small);
        return;
    }
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (bigIcon_)
        DestroyIcon(bigIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
    bigIcon_ = big;
    smallIcon_ = small;
}

// The dialog manager visits the children in their z-order.
void Win32FormPeer::SetTabOrder(const std::vector<TControlPeer*>& controls) {
    HWND previous = HWND_TOP;
    for (TControlPeer* peer : controls) {
        auto* control = dynamic_cast<Win32Control*>(peer);
        if (!control)
            continue;
        SetWindowPos(control->Handle(), previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
}

void Win32FormPeer::Show() {
    HWND window = Handle();
    ShowWindow(window, firstShow ? FirstShowCommand() : SW_SHOW);
    firstShow = false;
    if (IsIconic(window))
        return;
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
}

void Win32FormPeer::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

bool Win32FormPeer::Active() const {
    return GetActiveWindow() == Handle();
}

} // namespace vcl::win32
