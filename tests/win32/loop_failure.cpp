// On Win32 as on Qt: a handler's exception is shown in the error box and the loop goes
// on; one that crossed a window procedure of the system's ends the program in one line.
// Without an argument it runs itself both ways and checks how each ended.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"
#include "vcl/win32/Win32FormPeer.h"

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {
HWND MainWindow() {
    return static_cast<vcl::win32::Win32FormPeer*>(Form1->FormPeer())->Handle();
}

BOOL CALLBACK BoxText(HWND child, LPARAM text) {
    wchar_t buffer[256];
    if (GetClassNameW(child, buffer, 256) && std::wstring(buffer) == L"Static" &&
        GetWindowTextW(child, buffer, 256) > 0)
        *reinterpret_cast<std::wstring*>(text) = buffer;
    return TRUE;
}

// Answers the error box as a user would, once it is up.
void CALLBACK CloseTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(L"#32770", nullptr);
    if (!box)
        return;
    KillTimer(nullptr, timer);
    std::wstring text;
    EnumChildWindows(box, BoxText, reinterpret_cast<LPARAM>(&text));
    std::printf("box: %ls\n", text.c_str());
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK ClickThrowing(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetTimer(nullptr, 0, 50, CloseTheBox);
    Form1->Button4->Click();
    std::printf("the loop went on\n");
    std::fflush(stdout);
    Form1->Button3->Click();
}

void CALLBACK MoveThrowing(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Form1->FormPeer()->MouseMoved = [](vcl::TShiftState, int, int) {
        throw std::runtime_error("a window procedure's work failed on purpose");
    };
    PostMessageW(MainWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
}

int RunForms(bool handler) {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    if (handler)
        Form1->Button4->OnClick = [](vcl::TObject*) {
            throw std::runtime_error("the handler failed on purpose");
        };
    SetTimer(nullptr, 0, 100, handler ? ClickThrowing : MoveThrowing);
    vcl::Application->Run();
    return 0;
}

// Runs this program with an argument; its exit code and what it wrote, both streams.
int RunSelf(const wchar_t* how, std::string& output) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + how;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    CreatePipe(&read, &write, &inherit, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = write;
    start.hStdError = write;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &start, &process))
        return -1;
    CloseHandle(write);
    // What it writes is small enough for the pipe to hold until it has ended.
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 124);
        WaitForSingleObject(process.hProcess, INFINITE);
        code = 124;
    } else {
        GetExitCodeProcess(process.hProcess, &code);
    }
    char buffer[512];
    DWORD n = 0;
    while (ReadFile(read, buffer, sizeof buffer, &n, nullptr) && n > 0)
        output.append(buffer, n);
    CloseHandle(read);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    for (auto at = output.find('\r'); at != std::string::npos; at = output.find('\r'))
        output.erase(at, 1);
    return static_cast<int>(code);
}

bool Check(const wchar_t* how, int expectedCode, const std::string& expected) {
    std::string output;
    const int code = RunSelf(how, output);
    const bool ok = code == expectedCode && output == expected;
    std::printf("%s %ls: exit %d: %s", ok ? "ok  " : "FAIL", how, code, output.c_str());
    if (!ok)
        std::printf("FAIL expected exit %d: %s", expectedCode, expected.c_str());
    return ok;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1)
        return RunForms(std::wstring(argv[1]) == L"handler");
    const bool handler =
        Check(L"handler", 0, "box: the handler failed on purpose\nthe loop went on\n");
    const bool crossed = Check(L"wndproc", 1,
                               "win32_loop_failure: an error inside the toolkit's own code: a "
                               "window procedure's work failed on purpose\n");
    std::fflush(stdout);
    return handler && crossed ? 0 : 1;
}
