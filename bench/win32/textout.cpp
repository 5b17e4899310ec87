// The Windows start-up bench's lowest floor: one window of the program's size, caption and
// icon that draws the 22 texts the program's main window shows at start with TextOutW, in the
// same faces and about the same places, and holds no control.
//   glasgow_bench_textout.exe
#include <windows.h>

#include <utility>

namespace {

// A table of texts is drawn straight onto one window, with no child windows at all. wWinMain
// registers the class, creates the window, sets its icons, shows it and runs the message loop.
// Each WM_PAINT then goes through the whole table in Proc, taking each line's font from FontOf,
// which makes it at first use and keeps it in a shared array for later paints.
struct Line {
    int left, top, height;
    bool bold, underline;
    COLORREF color;
    const wchar_t* text;
};

// Grey stands in for the look of disabled controls, since no control is there to grey its own
// text.
constexpr COLORREF Navy = RGB(0, 0, 128), Grey = RGB(128, 128, 128), Black = RGB(0, 0, 0);

// Places are in client pixels. The answers step down by 39, 31 and 26, the shares that four, five
// and six answers get from a height of 158, and they begin 24 to the right of their group's edge
// at 0, 152 or 352.
const Line lines[] = {
    {80, 0, -13, true, true, RGB(255, 0, 0),
     L"Сделай выбор по каждому признаку и нажми кнопку \"оценить!\""},
    {9, 24, -11, true, false, Navy, L"ОТКРЫВАНИЕ ГЛАЗ"},
    {24, 53, -11, true, false, Navy, L"Самостоятельно"},
    {24, 92, -11, true, false, Navy, L"По команде врача"},
    {24, 131, -11, true, false, Navy, L"В ответ на боль"},
    {24, 170, -11, true, false, Navy, L"Отсутствует"},
    {161, 24, -11, true, false, Grey, L"СЛОВЕСНЫЙ КОНТАКТ"},
    {176, 49, -11, true, false, Grey, L"Правильные ответы"},
    {176, 80, -11, true, false, Grey, L"Спутанность речи"},
    {176, 111, -11, true, false, Grey, L"Отдельные неп. слова"},
    {176, 142, -11, true, false, Grey, L"Нечленораздельные звуки"},
    {176, 173, -11, true, false, Grey, L"Отсутствие речи"},
    {361, 24, -11, true, false, Grey, L"ДВИГАТЕЛЬНАЯ АКТИВНОСТЬ"},
    {376, 46, -11, true, false, Grey, L"Выполняет команды"},
    {376, 72, -11, true, false, Grey, L"Целенапр. действия"},
    {376, 98, -11, true, false, Grey, L"Реакция на боль"},
    {376, 124, -11, true, false, Grey, L"Декортикационная регидность"},
    {376, 150, -11, true, false, Grey, L"Децеребрационная регидность"},
    {376, 176, -11, true, false, Grey, L"Отсутствует"},
    {20, 230, -11, true, true, Grey, L"ОЦЕНИТЬ!"},
    {130, 214, -13, true, false, Black, L"ВЫХОД"},
    {117, 246, -11, true, false, Black, L"О программе"},
};

HFONT Make(int height, bool bold, bool underline) {
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

// One font per face, made once.
HFONT fonts[4];

// The index comes from height and underline: -11 plain is 0, -11 underlined 1, -13 plain 2, -13
// underlined 3. Bold is not part of it, which works because every line in the table is bold; a new
// height or a line that is not bold needs more slots.
HFONT FontOf(const Line& line) {
    const int i = (line.height == -13 ? 2 : 0) + (line.underline ? 1 : 0);
    if (!fonts[i])
        fonts[i] = Make(line.height, line.bold, line.underline);
    return fonts[i];
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // Only the letters are drawn, over the background that the class brush has already filled.
        SetBkMode(dc, TRANSPARENT);
        for (const Line& line : lines) {
            SelectObject(dc, FontOf(line));
            SetTextColor(dc, line.color);
            // The length is counted in characters, not bytes, as TextOutW expects.
            TextOutW(dc, line.left, line.top, line.text, lstrlenW(line.text));
        }
        // BeginPaint and EndPaint must pair up; without them the window would stay invalid and
        // WM_PAINT would keep coming.
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        // Puts WM_QUIT in the queue, which makes GetMessageW return 0 and ends the loop in
        // wWinMain.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TextOutForm";
    RegisterClassExW(&wc);

    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    // The client area wanted, widened below by the caption and borders for this style.
    RECT frame{0, 0, 569, 273};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Оценка глубины комы по шкале Глазго.",
                                  style, 199, 124, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    // Only width metrics are listed; the matching height is the next metric number.
    const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& [which, metric] : sizes)
        SendMessageW(window, WM_SETICON, which,
                     reinterpret_cast<LPARAM>(
                         LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(metric),
                                    GetSystemMetrics(metric + 1), LR_DEFAULTCOLOR)));
    ShowWindow(window, show);
    MSG message;
    // With no controls there is no Tab or arrow key movement to handle, so each message is
    // dispatched directly.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
