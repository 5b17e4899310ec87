// The Win32 peers on their own: real windows, real pointer and keyboard input.

#include "WinTestSupport.h"

#include "vcl/TApplication.h"
#include "vcl/win32/Win32Convert.h"
#include "vcl/win32/Win32RadioGroupPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vcl::win32;
using namespace wintest;

namespace {

constexpr TBorderIcons SystemMenu = 1, Minimize = 2, Maximize = 4;

TEST(Win32Text, ConvertsUtf8AndUtf16BothWays) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"glasgow", L"glasgow"},
        {"Оценка по шкале Глазго", L"Оценка по шкале Глазго"},
        {"\xF0\x9F\x98\x80!", L"\xD83D\xDE00!"}, // beyond the BMP: a surrogate pair
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(Widen(utf8), utf16) << utf8;
        EXPECT_EQ(Narrow(utf16), utf8) << utf8;
    }
}

TEST(Win32Colors, MapsDesignColoursAndSystemColours) {
    const std::pair<TColor, COLORREF> cases[] = {
        {clRed, RGB(255, 0, 0)},
        {clNavy, RGB(0, 0, 128)},
        {clBlue, RGB(0, 0, 255)},
        {0x00123456, RGB(0x56, 0x34, 0x12)},
        {clBtnFace, GetSysColor(COLOR_BTNFACE)},
        {clWindowText, GetSysColor(COLOR_WINDOWTEXT)},
        {clInfoBk, GetSysColor(COLOR_INFOBK)},
    };
    for (const auto& [color, expected] : cases) {
        EXPECT_EQ(ToColorRef(color), expected) << std::hex << color;
        TBrushHandle brush(color);
        LOGBRUSH logical{};
        ASSERT_TRUE(GetObjectW(brush.Get(), sizeof logical, &logical));
        EXPECT_EQ(logical.lbColor, expected) << std::hex << color;
    }
    EXPECT_EQ(TBrushHandle(clInfoBk).Get(), GetSysColorBrush(COLOR_INFOBK));
}

TEST(Win32Fonts, CreatesTheFontTheDesignNames) {
    struct Case {
        const char* name;
        int height;
        unsigned style;
        int charset;
    };
    const Case cases[] = {
        {"MS Sans Serif", -11, 0, DEFAULT_CHARSET},
        {"MS Sans Serif", -16, static_cast<unsigned>(TFontStyle::fsBold), DEFAULT_CHARSET},
        {"MS Sans Serif", -13,
         static_cast<unsigned>(TFontStyle::fsBold) | static_cast<unsigned>(TFontStyle::fsUnderline),
         RUSSIAN_CHARSET},
        {"Tahoma", 20, static_cast<unsigned>(TFontStyle::fsItalic), ANSI_CHARSET},
    };
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    for (const Case& c : cases) {
        TFont font;
        font.Name = c.name;
        font.Height = c.height;
        font.Style.Bits = c.style;
        font.Charset = c.charset;
        HFONT handle = CreateFontFor(font);
        LOGFONTW logical{};
        ASSERT_TRUE(GetObjectW(handle, sizeof logical, &logical));
        EXPECT_EQ(logical.lfHeight, MulDiv(c.height, dpi, 96)) << c.name << c.height;
        EXPECT_EQ(logical.lfWeight, font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(logical.lfUnderline != 0, font.Style.Contains(TFontStyle::fsUnderline));
        EXPECT_EQ(logical.lfItalic != 0, font.Style.Contains(TFontStyle::fsItalic));
        EXPECT_EQ(logical.lfCharSet, c.charset);
        EXPECT_EQ(std::wstring(logical.lfFaceName), Widen(c.name));
        DeleteObject(handle);
    }
}

TEST(Win32Fonts, TextHeightIsTheCellHeightOfTheFont) {
    // MS Sans Serif at 8 pt has the 13-pixel cells the designs were drawn for, so
    // nothing is scaled; this needs the platform's fonts (Wine's fonts-wine).
    EXPECT_EQ(Backend().TextHeight(TFont{}), 13);

    TFont big;
    big.Height = -16;
    big.Style.Include(TFontStyle::fsBold);
    LOGFONTW logical{};
    logical.lfHeight = -16;
    logical.lfWeight = FW_BOLD;
    logical.lfCharSet = DEFAULT_CHARSET;
    wcscpy(logical.lfFaceName, L"MS Sans Serif");
    HFONT handle = CreateFontIndirectW(&logical);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, handle);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(handle);
    EXPECT_EQ(Backend().TextHeight(big), metrics.tmHeight);
    EXPECT_GT(Backend().TextHeight(big), 13);
}

// A bare form peer; each test adds the peers it needs.
class Peers : public ::testing::Test {
protected:
    void SetUp() override {
        form = Backend().CreateForm();
        form->SetBorderIcons(SystemMenu);
        form->SetColor(clBtnFace);
        form->SetText("Peers");
        form->SetPlacement(60, 60, 400, 300);
    }
    void ShowForm() {
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return form->Active(); }));
        Pump(100);
    }
    HWND Form() const { return HandleOf(*form); }
    template <class P> P Placed(P peer, int left, int top, int width, int height) {
        TFont font;
        peer->SetFont(font);
        peer->SetBounds(left, top, width, height);
        peer->SetVisible(true);
        return peer;
    }
    std::unique_ptr<TFormPeer> form;
};

TEST_F(Peers, PlacesTheFrameAndSizesTheClientArea) {
    struct Case {
        TBorderIcons icons;
        DWORD present;
        DWORD absent;
    };
    const Case cases[] = {
        {SystemMenu, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {0, WS_CAPTION | WS_THICKFRAME, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {SystemMenu | Minimize | Maximize, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
        // Without the system menu there is no caption-bar button at all.
        {Minimize | Maximize, WS_CAPTION, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
    };
    ShowForm();
    for (const Case& c : cases) {
        form->SetBorderIcons(c.icons);
        form->SetPlacement(199, 124, 569, 273);
        Pump(50);
        RECT frame, client;
        GetWindowRect(Form(), &frame);
        GetClientRect(Form(), &client);
        EXPECT_EQ(frame.left, 199) << c.icons;
        EXPECT_EQ(frame.top, 124) << c.icons;
        EXPECT_EQ(client.right, 569) << c.icons;
        EXPECT_EQ(client.bottom, 273) << c.icons;
        EXPECT_EQ(StyleOf(Form()) & c.present, c.present) << c.icons;
        EXPECT_EQ(StyleOf(Form()) & c.absent, 0u) << c.icons;
        EXPECT_TRUE(IsWindowVisible(Form())) << c.icons;
    }
}

TEST_F(Peers, RadioGroupIsAGroupBoxOfAutoRadioButtons) {
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetName("Group");
    group->SetText("Pick");
    group->SetItems({"One", "Two", "Three"});
    HWND box = HandleOf(*group);
    const auto& buttons = dynamic_cast<Win32RadioGroupPeer&>(*group).Buttons();
    ASSERT_EQ(buttons.size(), 3u);

    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
    EXPECT_EQ(TextOf(box), L"Pick");
    EXPECT_EQ(SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(15, 80)), HTCLIENT);
    const wchar_t* texts[] = {L"One", L"Two", L"Three"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(GetParent(buttons[i]), box);
        EXPECT_EQ(StyleOf(buttons[i]) & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
        EXPECT_EQ((StyleOf(buttons[i]) & WS_GROUP) != 0, i == 0) << i;
        EXPECT_EQ(TextOf(buttons[i]), texts[i]);
        EXPECT_EQ(NameOf(buttons[i]), "Group_" + std::to_string(i));
    }
    EXPECT_EQ(NameOf(box), "Group");

    // The single tab stop follows the check and falls back to the first button.
    const auto stops = [&] {
        std::vector<bool> v;
        for (HWND b : buttons)
            v.push_back((StyleOf(b) & WS_TABSTOP) != 0);
        return v;
    };
    EXPECT_EQ(stops(), (std::vector<bool>{true, false, false}));
    group->SetChecked(2);
    EXPECT_EQ(stops(), (std::vector<bool>{false, false, true}));
    group->SetChecked(-1);
    EXPECT_EQ(stops(), (std::vector<bool>{true, false, false}));
}

TEST_F(Peers, RadioGroupReportsOnlyTheUsersChoices) {
    auto before = Placed(Backend().CreateButton(*form), 250, 10, 80, 25);
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetItems({"One", "Two", "Three"});
    form->SetTabOrder({before.get(), group.get()});
    std::vector<int> chosen;
    group->Chosen = [&](int i) { chosen.push_back(i); };
    const auto& buttons = dynamic_cast<Win32RadioGroupPeer&>(*group).Buttons();
    const auto checks = [&] {
        std::vector<LRESULT> v;
        for (HWND b : buttons)
            v.push_back(SendMessageW(b, BM_GETCHECK, 0, 0));
        return v;
    };
    using Checks = std::vector<LRESULT>;
    ShowForm();

    group->SetChecked(1);
    Pump();
    EXPECT_EQ(checks(), (Checks{0, 1, 0}));
    EXPECT_TRUE(chosen.empty());

    Click(buttons[2]);
    ASSERT_TRUE(PumpUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(checks(), (Checks{0, 0, 1}));

    // The same answer again is still the user's: the portable side decides.
    Click(buttons[2]);
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen.back(), 2);

    group->SetChecked(-1);
    Pump();
    EXPECT_EQ(checks(), (Checks{0, 0, 0}));
    EXPECT_EQ(chosen.size(), 2u);

    // Reaching the group, from code or by Tab, chooses nothing; an arrow does.
    group->SetFocus();
    Pump();
    EXPECT_EQ(GetFocus(), buttons[0]);
    EXPECT_TRUE(group->Focused());
    before->SetFocus();
    Key(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == buttons[0]; }));
    Key(VK_RETURN); // a dialog would send it to the focused control as IDOK
    Pump(300);
    EXPECT_EQ(checks(), (Checks{0, 0, 0}));
    EXPECT_EQ(chosen.size(), 2u);
    Key(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 3; }));
    EXPECT_EQ(chosen.back(), 1);
    EXPECT_EQ(GetFocus(), buttons[1]);
    EXPECT_EQ(checks(), (Checks{0, 1, 0}));
    Key(VK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 4; }));
    EXPECT_EQ(chosen.back(), 1);
    // Up goes back, and round from the first to the last.
    Key(VK_UP);
    Key(VK_UP);
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 6; }));
    EXPECT_EQ(chosen[4], 0);
    EXPECT_EQ(chosen[5], 2);
    EXPECT_EQ(GetFocus(), buttons[2]);
    EXPECT_EQ(checks(), (Checks{0, 0, 1}));

    // Items made anew start unchecked and report again.
    group->SetItems({"A", "B"});
    EXPECT_EQ(checks(), (Checks{0, 0}));
    Click(buttons[0]);
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 7; }));
    EXPECT_EQ(chosen.back(), 0);
}

TEST_F(Peers, DisabledGroupTakesNoClicks) {
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetItems({"One", "Two"});
    group->SetEnabled(false);
    int chosen = 0;
    group->Chosen = [&](int) { ++chosen; };
    const auto& buttons = dynamic_cast<Win32RadioGroupPeer&>(*group).Buttons();
    ShowForm();
    for (HWND b : buttons)
        EXPECT_FALSE(IsWindowEnabled(b));
    Click(buttons[1]);
    Pump(300);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(SendMessageW(buttons[1], BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Peers, LabelIsANotifyingStaticWithoutPrefixes) {
    auto label = Placed(Backend().CreateLabel(*form), 20, 20, 0, 0);
    label->SetText("A & B");
    HWND window = HandleOf(*label);
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    EXPECT_STRCASEEQ(Narrow(cls).c_str(), "Static");
    EXPECT_TRUE(StyleOf(window) & SS_NOTIFY);
    EXPECT_TRUE(StyleOf(window) & SS_NOPREFIX);
    EXPECT_EQ(TextOf(window), L"A & B");
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, 0), HTCLIENT);

    const TSize empty = label->TextExtent("");
    const TSize text = label->TextExtent("Оценка по шкале Глазго равна");
    EXPECT_EQ(empty.Width, 0);
    EXPECT_EQ(empty.Height, Backend().TextHeight(TFont{}));
    EXPECT_EQ(text.Height, empty.Height);
    EXPECT_GT(text.Width, 100);
    TFont bold;
    bold.Style.Include(TFontStyle::fsBold);
    label->SetFont(bold);
    EXPECT_GT(label->TextExtent("Оценка по шкале Глазго равна").Width, text.Width);
}

TEST_F(Peers, ControlsPaintInTheirFontColourOnTheirBackground) {
    auto label = Placed(Backend().CreateLabel(*form), 20, 200, 50, 15);
    auto memo = Placed(Backend().CreateMemo(*form), 220, 10, 150, 100);
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetItems({"One"});
    TFont red, navy;
    red.Color = clRed;
    navy.Color = clNavy;
    label->SetFont(red);
    group->SetFont(navy);
    memo->SetColor(clInfoBk);
    memo->SetReadOnly(true);
    HWND radio = dynamic_cast<Win32RadioGroupPeer&>(*group).Buttons()[0];

    struct Case {
        const char* what;
        HWND parent;
        HWND child;
        COLORREF text;
        COLORREF back;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Case cases[] = {
        {"label", Form(), HandleOf(*label), RGB(255, 0, 0), face},
        {"memo", Form(), HandleOf(*memo), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_INFOBK)},
        {"group box", Form(), HandleOf(*group), RGB(0, 0, 128), face},
        {"radio button", HandleOf(*group), radio, RGB(0, 0, 128), face},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        auto brush = reinterpret_cast<HBRUSH>(SendMessageW(c.parent, WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(c.child)));
        ASSERT_NE(brush, nullptr) << c.what;
        LOGBRUSH logical{};
        GetObjectW(brush, sizeof logical, &logical);
        EXPECT_EQ(GetTextColor(dc), c.text) << c.what;
        EXPECT_EQ(GetBkColor(dc), c.back) << c.what;
        EXPECT_EQ(logical.lbColor, c.back) << c.what;
    }
    // A label stands on whatever colour its form has.
    form->SetColor(clWhite);
    SendMessageW(Form(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(HandleOf(*label)));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    DeleteDC(dc);
}

TEST_F(Peers, MemoIsAReadOnlyWrappingEditWithoutScrollBars) {
    auto memo = Placed(Backend().CreateMemo(*form), 10, 10, 200, 100);
    memo->SetName("Memo");
    memo->SetLines({"one", "two", ""});
    memo->SetReadOnly(true);
    memo->SetScrollBars(false, false);
    memo->SetWordWrap(true);
    HWND edit = HandleOf(*memo);
    const DWORD wanted = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    EXPECT_EQ(StyleOf(edit) & wanted, wanted);
    EXPECT_EQ(StyleOf(edit) & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL), 0u);
    EXPECT_EQ(TextOf(edit), L"one\r\ntwo\r\n");
    const LRESULT code = SendMessageW(edit, WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(code & (DLGC_WANTALLKEYS | DLGC_WANTTAB), 0);

    // Not wrapping needs a new window; it keeps all the rest.
    memo->SetWordWrap(false);
    HWND unwrapped = HandleOf(*memo);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_TRUE(StyleOf(unwrapped) & ES_AUTOHSCROLL);
    EXPECT_TRUE(StyleOf(unwrapped) & ES_READONLY);
    EXPECT_TRUE(IsWindowVisible(unwrapped) || !IsWindowVisible(Form()));
    EXPECT_EQ(TextOf(unwrapped), L"one\r\ntwo\r\n");
    EXPECT_EQ(NameOf(unwrapped), "Memo");
    RECT r;
    GetWindowRect(unwrapped, &r);
    EXPECT_EQ(r.right - r.left, 200);
    memo->SetScrollBars(true, false);
    EXPECT_TRUE(StyleOf(HandleOf(*memo)) & WS_VSCROLL);
}

TEST_F(Peers, ButtonIsAPlainPushButtonPressedByPointerEnterAndSpace) {
    auto button = Placed(Backend().CreateButton(*form), 20, 20, 100, 30);
    auto memo = Placed(Backend().CreateMemo(*form), 150, 20, 200, 100);
    memo->SetReadOnly(true);
    button->SetText("Save & go");
    int pressed = 0, closes = 0;
    button->Pressed = [&] { ++pressed; };
    form->CloseRequested = [&] { ++closes; };
    HWND window = HandleOf(*button);
    EXPECT_EQ(StyleOf(window) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(TextOf(window), L"Save && go");
    ShowForm();

    Click(window);
    ASSERT_TRUE(PumpUntil([&] { return pressed == 1; }));
    button->SetFocus();
    Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return pressed == 2; }));
    Key(VK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return pressed == 3; }));
    Key(VK_ESCAPE);
    Pump(300);
    EXPECT_EQ(pressed, 3);

    // Enter and Escape elsewhere do nothing, not even in a memo, which in a dialog
    // would close it.
    memo->SetFocus();
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    Pump(300);
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(IsWindowVisible(Form()));
}

TEST_F(Peers, HidingTheFocusedControlPassesTheFocusOn) {
    auto first = Placed(Backend().CreateButton(*form), 20, 20, 100, 30);
    auto second = Placed(Backend().CreateButton(*form), 20, 60, 100, 30);
    form->SetTabOrder({first.get(), second.get()});
    ShowForm();
    first->SetFocus();
    first->SetVisible(false);
    EXPECT_EQ(GetFocus(), HandleOf(*second));
    second->SetEnabled(false);
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == Form() || (IsWindowVisible(focus) && IsWindowEnabled(focus)));
}

TEST_F(Peers, FormReportsMovesOverItsOwnSurfaceOnly) {
    auto label = Placed(Backend().CreateLabel(*form), 200, 20, 0, 0);
    label->SetText("Banner");
    const TSize size = label->TextExtent("Banner");
    label->SetBounds(200, 20, size.Width, size.Height);
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 40, 150, 150);
    group->SetItems({"One", "Two"});
    std::vector<std::pair<int, int>> moves;
    form->MouseMoved = [&](TShiftState, int x, int y) { moves.emplace_back(x, y); };
    ShowForm();

    const auto movesAt = [&](int x, int y) {
        moves.clear();
        MovePointer(Form(), x, y);
        PumpUntil([&] { return !moves.empty(); }, 400);
        return !moves.empty();
    };
    EXPECT_TRUE(movesAt(300, 250));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), std::make_pair(300, 250));
    EXPECT_FALSE(movesAt(200 + size.Width / 2, 20 + size.Height / 2)) << "over the label";
    EXPECT_FALSE(movesAt(13, 150)) << "over the group box's frame";
    EXPECT_FALSE(movesAt(80, 100)) << "over a radio button";
    group->SetEnabled(false);
    EXPECT_FALSE(movesAt(14, 150)) << "over a disabled group";
    label->SetVisible(false);
    EXPECT_TRUE(movesAt(200 + size.Width / 2, 20 + size.Height / 2)) << "where the label was";
}

TEST_F(Peers, HandCursorOverControlsThatAskForIt) {
    auto label = Placed(Backend().CreateLabel(*form), 200, 20, 80, 20);
    label->SetText("Hand");
    label->SetCursor(crHandPoint);
    auto plain = Placed(Backend().CreateButton(*form), 20, 20, 80, 20);
    ShowForm();
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    MovePointer(Form(), 240, 30);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == hand; }, 1000));
    MovePointer(Form(), 300, 200);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == arrow; }, 1000));
    MovePointer(Form(), 300, 30);
    MovePointer(Form(), 60, 30);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == arrow; }, 1000));
    EXPECT_FALSE(SendMessageW(Form(), WM_SETCURSOR, reinterpret_cast<WPARAM>(HandleOf(*plain)),
                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

TEST_F(Peers, CloseBoxAsksAndActivationIsReported) {
    int closes = 0, activations = 0;
    form->CloseRequested = [&] { ++closes; };
    form->Activated = [&] { ++activations; };
    ShowForm();
    EXPECT_GE(activations, 1);
    SendMessageW(Form(), WM_CLOSE, 0, 0);
    SendMessageW(Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(IsWindow(Form()));
    EXPECT_TRUE(IsWindowVisible(Form()));
    form->Hide();
    EXPECT_FALSE(IsWindowVisible(Form()));
    EXPECT_FALSE(form->Active());
    const int before = activations;
    form->Show();
    EXPECT_TRUE(PumpUntil([&] { return activations > before && form->Active(); }));
}

TEST_F(Peers, IconIsMadeFromTheImage) {
    TIconImage image;
    image.Width = image.Height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool bar = (x >= 10 && x <= 21) || (y >= 10 && y <= 21);
            image.Pixels.push_back(bar ? 0xFF000000u : 0xFFFF0000u);
        }
    form->SetIcon(image);
    auto big = reinterpret_cast<HICON>(SendMessageW(Form(), WM_GETICON, ICON_BIG, 0));
    auto small = reinterpret_cast<HICON>(SendMessageW(Form(), WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, big, 32, 32, 0, nullptr, DI_NORMAL));
    const std::pair<POINT, COLORREF> pixels[] = {
        {{2, 2}, RGB(255, 0, 0)}, {{29, 29}, RGB(255, 0, 0)}, {{16, 16}, RGB(0, 0, 0)},
        {{16, 2}, RGB(0, 0, 0)},  {{2, 16}, RGB(0, 0, 0)},    {{9, 9}, RGB(255, 0, 0)},
        {{10, 10}, RGB(0, 0, 0)},
    };
    for (const auto& [at, color] : pixels)
        EXPECT_EQ(GetPixel(dc, at.x, at.y), color) << at.x << "," << at.y;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(Win32Backend, ExecutablePathIsTheModulesFile) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_EQ(Backend().ExecutablePath(), Narrow(path));
    EXPECT_EQ(Application->Title(), "win32_backend_test");
}

BOOL CALLBACK FindMessage(HWND child, LPARAM out) {
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    if (wcsstr(text, L"пошло"))
        *reinterpret_cast<std::wstring*>(out) = text;
    return TRUE;
}

DWORD WINAPI AnswerErrorBox(void* result) {
    auto& seen = *static_cast<std::wstring*>(result);
    for (int i = 0; i < 500; ++i) {
        if (HWND box = FindWindowW(L"#32770", L"Заголовок")) {
            EnumChildWindows(box, FindMessage, reinterpret_cast<LPARAM>(&seen));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(10);
    }
    return 1;
}

TEST(Win32Backend, ErrorBoxCarriesTheTitleAndTheMessage) {
    std::wstring seen;
    HANDLE thread = CreateThread(nullptr, 0, AnswerErrorBox, &seen, 0, nullptr);
    Backend().ShowError("Заголовок", "Что-то пошло не так");
    WaitForSingleObject(thread, 5000);
    DWORD code = 2;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 0u) << "no error box with the title";
    EXPECT_EQ(seen, L"Что-то пошло не так");
}

TEST(Win32Backend, RunReturnsOnceQuitIsAsked) {
    Backend().Quit();
    Backend().Run();
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

} // namespace
