// A message box as its reader meets it: waits for one to show (a dialog of the system's
// class, #32770, visible), prints its caption and its texts in UTF-8, and closes it with
// its first button. Exit code 1 when none shows in time.
//   message_box.exe SECONDS

#include "WinReach.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HWND ShownBox() {
    for (HWND window : wintest::TopLevelWindows())
        if (IsWindowVisible(window) && ClassOf(window) == L"#32770")
            return window;
    return nullptr;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: message_box SECONDS\n");
        return 2;
    }
    const DWORD timeoutMs = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) * 1000;
    const DWORD start = GetTickCount();
    HWND box = nullptr;
    while (!(box = ShownBox())) {
        if (GetTickCount() - start > timeoutMs) {
            std::printf("no message box within %lu s\n", timeoutMs / 1000);
            return 1;
        }
        Sleep(100);
    }
    Sleep(300); // its texts are set as it shows
    std::printf("caption: %s\n", Utf8(TextOf(box)).c_str());
    HWND button = nullptr;
    for (HWND child : wintest::Descendants(box)) {
        if (ClassOf(child) == L"Static" && GetWindowTextLengthW(child) > 0)
            std::printf("text: %s\n", Utf8(TextOf(child)).c_str());
        if (!button && ClassOf(child) == L"Button")
            button = child;
    }
    std::fflush(stdout);
    if (button)
        PostMessageW(button, BM_CLICK, 0, 0);
    else
        PostMessageW(box, WM_CLOSE, 0, 0);
    return 0;
}
