#pragma once

// Helpers for tests that drive the backend's windows from inside the process.

#include "vcl/win32/Win32Backend.h"
#include "vcl/win32/Win32Control.h"

// After the layer's headers: <windows.h> defines names they use as macros.
#include "WinReach.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace wintest {

// Runs the program's own message handling for a while, or until the condition holds.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            vcl::win32::Win32Backend::Dispatch(message);
        if (done && done())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(10);
    }
}

inline void Pump(DWORD ms = 100) {
    PumpUntil(nullptr, ms);
}

// Input goes its way through the system in order: once a key sent after it has come
// through the program's loop, the program has dealt with all of it. The key means
// nothing to any control; true when it came.
inline bool Settle(DWORD timeoutMs = 3000) {
    SendKey(VK_F24);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            const bool marker = message.message == WM_KEYUP && message.wParam == VK_F24;
            vcl::win32::Win32Backend::Dispatch(message);
            if (marker)
                return true;
        }
        Sleep(5);
    }
    return false;
}

inline HWND HandleOf(vcl::TControlPeer& peer) {
    return dynamic_cast<vcl::win32::Win32Control&>(peer).Handle();
}

// The windows inside one, in their z-order, which is the order they were made in.
inline std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    for (HWND w = GetWindow(window, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        children.push_back(w);
    return children;
}

// A real pointer move to a point of a window's client area.
inline void MovePointer(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    SendPointerTo(at);
}

// A real left click at the middle of a window.
inline void Click(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    MovePointer(window, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    SendLeftClick();
}

// A real key press and release, for the window that has the keyboard.
inline void Key(WORD vk, std::initializer_list<WORD> held = {}) {
    SendKey(vk, held);
}

// The control's name as a tool outside sees it: the global atom on the window.
inline std::string NameOf(HWND window) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"VclName")));
    wchar_t name[256] = {};
    if (!atom || !GlobalGetAtomNameW(atom, name, 256))
        return {};
    std::string out;
    for (const wchar_t* c = name; *c; ++c)
        out += static_cast<char>(*c);
    return out;
}

} // namespace wintest
