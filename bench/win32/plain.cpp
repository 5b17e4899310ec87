// The fair floor of the Windows start-up bench: the main window's standard controls (static
// texts, push buttons, group boxes, radio buttons), made by hand with the styles, places,
// fonts and colours the program shows at start at 96 dpi, with no layer and no design.
//   glasgow_bench_plain.exe           shows the window
//   glasgow_bench_plain.exe --phases  instead prints, in ms, the process's creation to
//                                     wWinMain, the window class registered (the first
//                                     USER32 call), the windows made, the main one shown
// msvcrt's printf: MinGW's own would add 30 KB to the floor.
#define __USE_MINGW_ANSI_STDIO 0
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include <utility>

namespace {

// Constant tables hold the place, state, font and caption of the controls, and wWinMain walks them
// once, building each control through Child. Child also stores a text colour in the control's user
// data. Before a control paints, Windows asks its parent for colours; FormProc or BoxProc passes
// that request to Colour, which reads the stored value back. The form stays hidden until its last
// child exists, so making and showing can be timed apart. With --phases the times are printed and
// the program ends; otherwise a message loop with dialog keyboard handling runs.
constexpr wchar_t Face[] = L"MS Sans Serif";
constexpr COLORREF Navy = RGB(0, 0, 128);

struct Font {
    // Negative values ask GDI for a character height in pixels rather than a cell height, so -11
    // is 11 pixels without the internal leading.
    int height;
    bool bold, underline;
};

// Makes a new GDI font on every call, even for an equal description. A control does not own the
// font it is given, so the handle must stay valid as long as the control uses it.
HFONT Make(const Font& f) {
    return CreateFontW(f.height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, f.underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Face);
}

struct Group {
    int left, width;
    bool enabled;
    const wchar_t* caption;
    // Unused places at the end are null and mark where the answers stop. The third group fills all
    // six and has no null, so a reader must check the bound as well.
    const wchar_t* items[6];
};

const Group groups[] = {
    {0,
     145,
     true,
     L"ОТКРЫВАНИЕ ГЛАЗ",
     {L"Самостоятельно", L"По команде врача", L"В ответ на боль", L"Отсутствует"}},
    {152,
     193,
     false,
     L"СЛОВЕСНЫЙ КОНТАКТ",
     {L"Правильные ответы", L"Спутанность речи", L"Отдельные неп. слова",
      L"Нечленораздельные звуки", L"Отсутствие речи"}},
    {352,
     217,
     false,
     L"ДВИГАТЕЛЬНАЯ АКТИВНОСТЬ",
     {L"Выполняет команды", L"Целенапр. действия", L"Реакция на боль",
      L"Декортикационная регидность", L"Децеребрационная регидность", L"Отсутствует"}},
};

struct Push {
    int left, top, width, height;
    bool visible, enabled;
    Font font;
    const wchar_t* caption;
};

// The first two share one rectangle and have opposite visible flags, so only one of them shows;
// move them together.
const Push pushes[] = {
    {8, 208, 89, 57, true, false, {-11, true, true}, L"ОЦЕНИТЬ!"},
    {8, 208, 89, 57, false, true, {-11, true, false}, L"ОЧИСТИТЬ"},
    {112, 240, 89, 25, true, true, {-11, true, false}, L"О программе"},
    {112, 208, 89, 25, true, true, {-13, true, false}, L"ВЫХОД"},
};

struct Text {
    int left, top, width, height;
    bool visible;
    Font font;
    COLORREF color;
    const wchar_t* caption;
};

// Shown until the pointer first moves over the form.
constexpr wchar_t Hint[] = L"Сделай выбор по каждому признаку и нажми кнопку \"оценить!\"";
constexpr COLORREF Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

// The three empty texts have no width and draw nothing, but their windows are still made and count
// in the time.
const Text texts[] = {
    {496, 208, 0, 20, true, {-16, true, false}, Red, L""},
    {216, 240, 0, 16, true, {-13, true, false}, Red, L""},
    {208, 208, 0, 16, true, {-13, true, false}, Blue, L""},
    {80, 0, 471, 16, true, {-13, true, true}, Red, Hint},
};

// The BUTTON class's own procedure, saved when a box is subclassed. The boxes are all of that
// class, so one variable serves them all.
WNDPROC buttonProc = nullptr;

// Each child's text colour, kept with it.
LRESULT Colour(WPARAM dc, LPARAM child) {
    // The child's handle arrives in lParam, and its user data holds the COLORREF that Child put
    // there.
    SetTextColor(reinterpret_cast<HDC>(dc), static_cast<COLORREF>(GetWindowLongPtrW(
                                                reinterpret_cast<HWND>(child), GWLP_USERDATA)));
    SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_BTNFACE));
    // The background brush for the control. It is a system brush, so nobody here may delete it.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The radio buttons ask their group box for their colours.
LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)
        return Colour(wParam, lParam);
    // The rest must reach the button procedure, which draws the box's frame and caption.
    return CallWindowProcW(buttonProc, window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // These come from the form's direct children, the group boxes' captions among them; the radio
    // buttons' requests go to BoxProc instead.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return Colour(wParam, lParam);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
           int left, int top, int width, int height, HFONT font, COLORREF color) {
    HWND w = CreateWindowExW(exStyle, cls, text, style | WS_CHILD, left, top, width, height, parent,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The colour is set after creation, which is early enough because the form is still hidden and
    // nothing has painted.
    SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    return w;
}

// The program's icon at the system's two sizes, as the program sets it.
void SetIcons(HWND window) {
    // Each pair holds the width metric only; the height metric is the next number, hence metric +
    // 1 below.
    const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& [which, metric] : sizes)
        SendMessageW(window, WM_SETICON, which,
                     reinterpret_cast<LPARAM>(LoadImageW(
                         GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                         GetSystemMetrics(metric), GetSystemMetrics(metric + 1), LR_DEFAULTCOLOR)));
}

double Ms(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Multiplying in double keeps the fraction: at 10,000,000 ticks a second, 25,000 ticks give
    // 2.5 ms.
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
    // The creation time is a system clock value, so the end must come from the same clock and not
    // from the performance counter.
    GetSystemTimePreciseAsFileTime(&now);
    const auto value = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    // 10,000 units make one millisecond, so a difference of 123,400 gives 12.34.
    return (value(now) - value(created)) / 1e4;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
    // Read before any other work, so that nothing done below counts as start-up time.
    const double start = SinceCreation();
    // The whole command line must equal the switch; anything added to it starts the normal window.
    const bool phases = std::wcscmp(commandLine, L"--phases") == 0;
    const LONGLONG begun = Now();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background given as a system colour must be the colour's index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"PlainForm";
    RegisterClassExW(&wc);
    const LONGLONG registered = Now();

    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    // The wanted client area; 569 is also the third group's right edge, 352 + 217.
    // AdjustWindowRectEx moves left and top below zero, so the outer size is taken as differences.
    RECT frame{0, 0, 569, 273};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND form = CreateWindowExW(0, wc.lpszClassName, L"Оценка глубины комы по шкале Глазго.", style,
                                199, 124, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, nullptr);
    SetIcons(form);

    const HFONT group = Make({-11, true, false});
    HWND first = nullptr;
    for (const Group& g : groups) {
        HWND box = Child(form, L"BUTTON", g.caption, BS_GROUPBOX | WS_GROUP | WS_VISIBLE,
                         WS_EX_CONTROLPARENT, g.left, 24, g.width, 177, group, Navy);
        // Subclassed before the form is shown, so the radio buttons' first colour requests already
        // reach BoxProc.
        buttonProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc)));
        int n = 0;
        while (n < 6 && g.items[n])
            ++n;
        // The buttons share the height under the caption evenly.
        const int room = 177 - 13 - 6, first_top = 13 + 2 + room % n / 2;
        // With four answers, room is 158, each gets 39 and the remainder 2 adds 1 to the top: they
        // start at 16, 55, 94 and 133 and end at 172, inside the box's 177. A group needs at least
        // one answer, since room is divided by n.
        for (int i = 0; i < n; ++i) {
            HWND radio = Child(
                box, L"BUTTON", g.items[i],
                BS_RADIOBUTTON | BS_NOTIFY | WS_VISIBLE | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 0,
                8, first_top + i * (room / n), g.width - 10, room / n, group, Navy);
            // Disabling the box alone would block input but leave its radio buttons drawn as
            // enabled, so each is set too.
            EnableWindow(radio, g.enabled);
            if (!first)
                first = radio;
        }
        EnableWindow(box, g.enabled);
    }
    for (const Push& p : pushes) {
        HWND b =
            Child(form, L"BUTTON", p.caption,
                  BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | WS_GROUP | (p.visible ? WS_VISIBLE : 0),
                  0, p.left, p.top, p.width, p.height, Make(p.font), GetSysColor(COLOR_WINDOWTEXT));
        EnableWindow(b, p.enabled);
    }
    for (const Text& t : texts)
        Child(form, L"STATIC", t.caption,
              SS_LEFTNOWORDWRAP | SS_NOTIFY | (t.visible ? WS_VISIBLE : 0), 0, t.left, t.top,
              t.width, t.height, Make(t.font), t.color);

    const LONGLONG made = Now();
    ShowWindow(form, show);
    // Focus goes to the first group's first answer, which is enabled; this falls within the last
    // phase.
    SetFocus(first);
    if (phases) {
        std::printf("%.2f %.2f %.2f %.2f\n", start, Ms(registered - begun), Ms(made - registered),
                    Ms(Now() - made));
        std::fflush(stdout);
        return 0;
    }
    MSG message;
    // Zero means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        if (!IsDialogMessageW(form, &message)) {
            // Reached only by messages IsDialogMessageW did not use. It handles Tab and arrow
            // keys, and what it has processed must not be dispatched again.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    return 0;
}
