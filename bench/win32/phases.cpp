// Where glasgow.exe's time before its window maps goes, timed inside a program built as it
// is (the layer, the forms, the resources, the same runtime), in ms:
//   start   the process's creation to main: Wine's loader, the DLLs, the static runtime
//   init    Application->Initialize()
//   form1   CreateForm(Form1): its design read and its windows made, shown their
//           properties and scaled
//   form2   CreateForm(Form2), whose windows wait for its first Show
//   show    Form1->Show(): the window shown (it maps here) and activated
// and, each the mean of 50 more done afterwards:
//   tokens  the main form's design text cut into tokens (the reader's first step)
//   measure one font measured as the layer measures it (made, selected, its metrics read)
//   glasgow_bench_phases.exe          prints "start init form1 form2 show tokens measure"
//   glasgow_bench_phases.exe --calls  instead, what one call of the kinds the layer makes
//                                     costs, in µs, each the mean of 2000 on a hidden child
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"
#include "vcl/TDesignReader.h"
#include "vcl/backend/Peers.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double Ms(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// From the process's creation, in the system's 100 ns units.
double SinceCreation() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    const auto value = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    return (value(now) - value(created)) / 1e4;
}

template <class F> double Time(F&& work) {
    const LONGLONG from = Now();
    work();
    return Ms(Now() - from);
}

// Calls that go to wineserver under Wine, and two that stay in the process, on a hidden
// window of this process's own.
int Calls() {
    HWND form = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_RADIOBUTTON, 0, 0, 50, 20, form,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    constexpr int n = 2000;
    int i = 0;
    const auto each = [&](const char* name, auto&& call) {
        const double us = Time([&] {
                              for (i = 0; i < n; ++i)
                                  call();
                          }) *
                          1000.0 / n;
        std::printf("%s %.1f\n", name, us);
    };
    each("GetPropW", [&] { GetPropW(child, L"VclPeer"); });
    each("SetPropW", [&] { SetPropW(child, L"VclPeer", reinterpret_cast<HANDLE>(i + 1)); });
    each("SetWindowTextW", [&] { SetWindowTextW(child, i % 2 ? L"a" : L"b"); });
    each("MoveWindow", [&] { MoveWindow(child, 0, 0, 50 + i % 2, 20, TRUE); });
    each("EnableWindow", [&] { EnableWindow(child, i % 2); });
    each("ShowWindow", [&] { ShowWindow(child, i % 2 ? SW_SHOWNA : SW_HIDE); });
    each("GetDC+ReleaseDC", [&] { ReleaseDC(nullptr, GetDC(nullptr)); });
    each("CreateFontW+DeleteObject", [&] {
        DeleteObject(CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
    });
    each("GetWindowLongW", [&] { GetWindowLongW(child, GWL_STYLE); });
    DestroyWindow(form);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--calls") == 0)
        return Calls();
    const double start = SinceCreation();
    const double init = Time([] { vcl::Application->Initialize(); });
    const double form1 = Time([] { vcl::Application->CreateForm(Form1); });
    const double form2 = Time([] { vcl::Application->CreateForm(Form2); });
    const double show = Time([] { Form1->Show(); });

    constexpr int n = 50;
    const vcl::TResource* design = vcl::Backend().FindBuiltIn("TFORM1");
    if (!design) {
        std::fprintf(stderr, "glasgow_bench_phases: no design TFORM1\n");
        return 1;
    }
    const double tokens = Time([&] {
                              for (int i = 0; i < n; ++i)
                                  vcl::TDesignReader("TFORM1", design->Data);
                          }) /
                          n;
    int height = 0;
    const double measure = Time([&] {
                               for (int i = 0; i < n; ++i)
                                   height += vcl::Backend().TextHeight(Form1->Font());
                           }) /
                           n;
    std::printf("%.2f %.2f %.2f %.2f %.2f %.3f %.3f\n", start, init, form1, form2, show, tokens,
                measure);
    std::fflush(stdout);
    std::_Exit(height > 0 ? 0 : 1);
}
