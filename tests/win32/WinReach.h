#pragma once

// Reaching windows from outside, as a user's tools do: the windows there are, and real
// input through SendInput, as a user's pointer and keyboard give it.

#include <windows.h>

#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace wintest {

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
    return TRUE;
}

inline std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> all;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

inline std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

// A real pointer move. The system may still be carrying out an earlier one and put the
// pointer back there (Wine's virtual desktop can), so the move goes again until the
// pointer stays where it was sent.
inline void SendPointerTo(POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const auto there = [&] {
        POINT at{};
        GetCursorPos(&at);
        return std::abs(at.x - screen.x) <= 1 && std::abs(at.y - screen.y) <= 1;
    };
    for (int tries = 0; tries < 20; ++tries) {
        SendInput(1, &input, sizeof input);
        Sleep(20);
        if (there()) {
            Sleep(30);
            if (there())
                return;
        }
    }
}

inline void SendLeftClick() {
    INPUT input[2]{};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1] = input[0];
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

// OpenClipboard, again for a while when another program holds it open.
inline bool OpenClipboardSoon(HWND owner) {
    for (int tries = 0; tries < 250; ++tries) {
        if (OpenClipboard(owner))
            return true;
        Sleep(2);
    }
    return false;
}

// The clipboard's CF_UNICODETEXT, as another program pastes it; `unreadable` where the
// clipboard cannot be opened.
inline std::wstring ClipboardText(const wchar_t* unreadable = L"<the clipboard cannot be opened>") {
    std::wstring text;
    if (!OpenClipboardSoon(nullptr))
        return unreadable;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    CloseClipboard();
    return text;
}

// The key pressed and released while the keys held (VK_CONTROL, VK_SHIFT, VK_MENU) are down;
// then, in the same input, key `then` pressed and released, if one is given.
inline void SendKey(WORD vk, std::initializer_list<WORD> held = {}, WORD then = 0) {
    INPUT input[10]{};
    UINT n = 0;
    const auto add = [&](WORD key, DWORD flags) {
        input[n].type = INPUT_KEYBOARD;
        input[n].ki.wVk = key;
        input[n].ki.dwFlags = flags;
        ++n;
    };
    for (WORD h : held)
        add(h, 0);
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    for (auto h = std::rbegin(held); h != std::rend(held); ++h)
        add(*h, KEYEVENTF_KEYUP);
    if (then) {
        add(then, 0);
        add(then, KEYEVENTF_KEYUP);
    }
    SendInput(n, input, sizeof(INPUT));
}

} // namespace wintest
