#include "vcl/win32/Win32FormPeer.h"

#include <windowsx.h>

#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace vcl::win32 {

namespace {
constexpr wchar_t WindowClassName[] = L"VclForm";

TShiftState ShiftOf(WPARAM keys) {
    const std::pair<WPARAM, TShift> bits[] = {
        {MK_SHIFT, TShift::ssShift},   {MK_CONTROL, TShift::ssCtrl},   {MK_LBUTTON, TShift::ssLeft},
        {MK_RBUTTON, TShift::ssRight}, {MK_MBUTTON, TShift::ssMiddle},
    };
    TShiftState s = GetKeyState(VK_MENU) < 0 ? static_cast<TShiftState>(TShift::ssAlt) : 0;
    for (const auto& [key, shift] : bits)
        if (keys & key)
            s |= static_cast<TShiftState>(shift);
    return s;
}

// Only the program's first window takes the show state it was started with, maximized
// or minimized as a shortcut may ask; any other state shows it as it is.
int FirstShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int asked = startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : SW_SHOW;
    for (int taken : {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE, SW_MINIMIZE})
        if (asked == taken)
            return asked;
    return SW_SHOW;
}

// An icon of the program's at one of the system's sizes, loaded once: like the
// resource it comes from, it lasts as long as the program.
HICON ProgramIcon(const std::wstring& name, int width, int height) {
    static std::map<std::tuple<std::wstring, int, int>, HICON> loaded;
    const auto [at, added] = loaded.try_emplace({name, width, height});
    if (added)
        at->second = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name.c_str(),
                                                   IMAGE_ICON, GetSystemMetrics(width),
                                                   GetSystemMetrics(height), LR_DEFAULTCOLOR));
    return at->second;
}
} // namespace

void Win32FormPeer::AddWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);
}

void Win32FormPeer::RemoveWindowClass() {
    UnregisterClassW(WindowClassName, GetModuleHandleW(nullptr));
}

Win32FormPeer::Win32FormPeer(Win32FormPeer* owner) : Win32Peer(nullptr, nullptr) {
    // The window procedure adopts the window as it is made.
    if (!CreateWindowExW(0, WindowClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, owner ? owner->Handle() : nullptr, nullptr,
                         GetModuleHandleW(nullptr), this))
        throw std::runtime_error("cannot create a window (error " + std::to_string(GetLastError()) +
                                 ")");
}

LRESULT CALLBACK Win32FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_NCCREATE)
        static_cast<Win32FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)
            ->Adopt(window);
    // Windows of this class carry forms alone.
    auto* form = static_cast<Win32FormPeer*>(FromHandle(window));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return Guarded([&] { return form->OnMessage(message, wParam, lParam); });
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
    case WM_MOUSEMOVE:
        if (MouseMoved)
            MouseMoved(ShiftOf(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETCURSOR: {
        auto over = reinterpret_cast<HWND>(wParam);
        Win32Control* control = FromHandle(over);
        if (LOWORD(lParam) == HTCLIENT && control && control->Cursor() != crDefault) {
            ::SetCursor(CursorFor(control->Cursor()));
            return TRUE;
        }
        if (over != window)
            return FALSE; // the child's own cursor, as an edit's I-beam
        break;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // Only the top-level windows hear of it: the layer shows every control its
        // colours again, and the controls draw themselves anew.
        if ((message == WM_SYSCOLORCHANGE || wParam == SPI_SETHIGHCONTRAST) &&
            SystemColorsChanged) {
            SystemColorsChanged();
            RedrawWindow(window, nullptr, nullptr,
                         RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        break;
    case WM_CLOSE:
        if (CloseRequested)
            CloseRequested();
        return 0;
    // Not passed on to the system, which would focus the window itself.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (Deactivated)
                Deactivated();
        } else if (!HIWORD(wParam) && Activated) { // not minimized
            Activated();
        }
        return 0;
    case WM_SETFOCUS:
        ReportFocus();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32FormPeer::SetBounds(int left, int top, int clientWidth, int clientHeight) {
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, StyleOf(Handle()), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
    SetWindowPos(Handle(), nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::SetVisible(bool visible) {
    HWND window = Handle();
    if (!visible) {
        // Hidden while active, the layer has activated another window first.
        ShowWindow(window, SW_HIDE);
        return;
    }
    static bool first = true;
    ShowWindow(window, std::exchange(first, false) ? FirstShowCommand() : SW_SHOW);
    if (!IsIconic(window))
        Activate();
}

void Win32FormPeer::Activate() {
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(Handle());
}

void Win32FormPeer::SetBorderIcons(TBorderIcons icons) {
    // Without WS_SYSMENU the system shows no caption-bar button at all.
    const std::pair<TBorderIcon, DWORD> styles[] = {{TBorderIcon::biSystemMenu, WS_SYSMENU},
                                                    {TBorderIcon::biMinimize, WS_MINIMIZEBOX},
                                                    {TBorderIcon::biMaximize, WS_MAXIMIZEBOX}};
    DWORD style = StyleOf(Handle());
    for (const auto& [icon, bit] : styles)
        style = icons & static_cast<TBorderIcons>(icon) ? style | bit : style & ~bit;
    SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>(style));
    // The frame is the same, and so is the client area.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32FormPeer::SetColor(TColor color) {
    brush_ = TBrushHandle(color);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Win32FormPeer::SetIcon(std::string_view resourceName) {
    const std::wstring name = Widen(resourceName);
    SendMessageW(Handle(), WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ProgramIcon(name, SM_CXICON, SM_CYICON)));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(ProgramIcon(name, SM_CXSMICON, SM_CYSMICON)));
}

// As the dialog manager does on Tab: the top-level window passes the state on to every
// window inside it (WM_UPDATEUISTATE), and the buttons draw their focus rectangles.
void Win32FormPeer::ShowFocusCues() {
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

} // namespace vcl::win32
