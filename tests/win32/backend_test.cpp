// The Win32 peers on their own: real windows, real pointer and keyboard input.

#include "RadioGroupRules.h"
#include "TabRules.h"
#include "TestForm.h"
#include "WinTestSupport.h"

#include "vcl/TApplication.h"
#include "vcl/win32/Win32Convert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace vcl::win32;
using namespace wintest;

namespace {

// Bits to be or-ed together. Zero is a case of its own: a caption bar with no system menu and no
// buttons.
constexpr TBorderIcons SystemMenu = 1, Minimize = 2, Maximize = 4;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Each pair is checked in both directions. The last one is U+1F600: four bytes in UTF-8, and in
// UTF-16 the offset 0xF600 split into 0x3D and 0x200, which gives D83D and DE00.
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

// A design colour keeps red in its lowest byte, as COLORREF does, so 0x00123456 is red 0x56, green
// 0x34 and blue 0x12. The system colours are compared with what GetSysColor says at run time,
// because the user's theme decides them.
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
    // For a system colour the handle is the system's own shared brush and not a new one. Such a
    // brush belongs to the system and must not be deleted.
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
        // Design heights are for 96 DPI and are scaled to the screen's: at 120 DPI, -11 becomes
        // -14. The sign has to survive, since a negative height asks for the character height and
        // a positive one for the cell height.
        EXPECT_EQ(logical.lfHeight, MulDiv(c.height, dpi, 96)) << c.name << c.height;
        EXPECT_EQ(logical.lfWeight, font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(logical.lfUnderline != 0, font.Style.Contains(TFontStyle::fsUnderline));
        EXPECT_EQ(logical.lfItalic != 0, font.Style.Contains(TFontStyle::fsItalic));
        EXPECT_EQ(logical.lfCharSet, c.charset);
        EXPECT_EQ(std::wstring(logical.lfFaceName), Widen(c.name));
        // CreateFontFor hands the font over to its caller, so each one made here is deleted here.
        DeleteObject(handle);
    }
}

// A bitmap face beyond its strikes is taken at its largest one, as it is drawn: stretched,
// Wine would advance its glyphs at twice their size. An outline face keeps its size.
TEST(Win32Fonts, ABitmapFaceIsTakenAtItsOwnStrikesAlone) {
    // Makes the bold font, measures it on the screen's device context and returns its cell height.
    // It also checks that "11" is exactly twice as wide as "1", which shows a face whose advance
    // does not fit its glyphs.
    const auto cell = [](const char* name, int height) {
        TFont font;
        font.Name = name;
        font.Height = height;
        font.Style.Include(TFontStyle::fsBold);
        HFONT handle = CreateFontFor(font);
        HDC screen = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(screen, handle);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        SIZE one{}, two{};
        GetTextExtentPoint32W(screen, L"1", 1, &one);
        GetTextExtentPoint32W(screen, L"11", 2, &two);
        // The old font goes back first: a font still selected into a device context cannot be
        // deleted.
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        DeleteObject(handle);
        EXPECT_EQ(two.cx, 2 * one.cx) << name << height;
        return metrics.tmHeight;
    };
    // Wine's "MS Sans Serif" at 96 DPI: 13, 16 and 20 pixels.
    EXPECT_EQ(cell("MS Sans Serif", -16), 20);
    EXPECT_EQ(cell("MS Sans Serif", -32), 20) << "not stretched to 40";
    EXPECT_EQ(cell("MS Sans Serif", -48), 20) << "not stretched to 60";
    // A negative height leaves out the internal leading, so an outline face asked for at -32 has a
    // cell taller than 32.
    EXPECT_GT(cell("Tahoma", -32), 32);
}

// What the face the mapper gives lacks, each character once; under a Russian system the
// bitmap "MS Sans Serif" shows Cyrillic in the design's charset, under any other only in
// the Cyrillic one (the stage runs this in prefixes of both kinds).
TEST(Win32Fonts, MissingCharactersAreThoseTheFaceGivenHasNoGlyphFor) {
    // The sentence repeats letters and mixes in digits, spaces and a full stop. The expected
    // answer lists the lacking letters in the order they first appear and leaves out the
    // characters the face does have.
    const std::string russian = "Оценка по шкале Глазго равна 11. Ёё №";
    TFont asked;
    EXPECT_EQ(Backend().MissingCharacters(asked, "Glasgow 11"), "");
    EXPECT_EQ(Backend().MissingCharacters(asked, "\u4E2D1\uE000\u4E2D"), "\u4E2D\uE000")
        << "no face of Wine's shows these, nor a private character";
    TFont cyrillic = asked;
    cyrillic.Charset = RUSSIAN_CHARSET;
    EXPECT_EQ(Backend().MissingCharacters(cyrillic, russian), "");
    const std::string lacking = Backend().MissingCharacters(asked, russian);
    // 1251 is the Cyrillic code page. Under it DEFAULT_CHARSET already brings a Cyrillic face, so
    // nothing is lacking; under another code page the Russian letters are.
    if (GetACP() == 1251)
        EXPECT_EQ(lacking, "");
    else
        EXPECT_EQ(lacking, "ОценкапошлГзгрвЁё№");
    std::printf("code page %u: DEFAULT_CHARSET lacks \"%s\"\n", GetACP(), lacking.c_str());
}

TEST(Win32Fonts, TextHeightIsTheCellHeightOfTheFont) {
    // MS Sans Serif at 8 pt has the 13-pixel cells the designs were drawn for, so
    // nothing is scaled; this needs the platform's fonts (Wine's fonts-wine).
    EXPECT_EQ(Backend().TextHeight(TFont{}), 13);

    TFont big;
    big.Height = -16;
    big.Style.Include(TFontStyle::fsBold);
    // The same font described to GDI by hand, so that TextHeight is held against a measurement
    // that does not go through the backend's own font code.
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
    // The form is made hidden, so a test can add peers and set callbacks before ShowForm. The 400
    // by 300 given here is the client area, and the tests choose their pointer positions to lie
    // inside it.
    void SetUp() override {
        form = Backend().CreateForm(nullptr);
        form->SetBorderIcons(SystemMenu);
        form->SetColor(clBtnFace);
        form->SetText("Peers");
        form->SetBounds(60, 60, 400, 300);
    }
    // Real keys go to the active window, so a test that sends input must wait until the form is
    // active. Settle then clears out the messages that showing it caused. A failed ASSERT in here
    // leaves only this helper: the calling test still runs on.
    void ShowForm() {
        form->SetVisible(true);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == Form(); }));
        ASSERT_TRUE(Settle());
    }
    HWND Form() const { return HandleOf(*form); }
    // Gives a new peer a default font, a place and visibility, then hands it back, so the test
    // owns it. The test's local peers are destroyed before the fixture, and so before the form
    // that their windows stand in.
    template <class P> P Placed(P peer, int left, int top, int width, int height) {
        TFont font;
        peer->SetFont(font);
        peer->SetBounds(left, top, width, height);
        peer->SetVisible(true);
        return peer;
    }
    std::unique_ptr<TFormPeer> form;
};

using Checks = std::vector<LRESULT>;
// The check state of each button in the order given, 1 for checked and 0 for not, so a whole group
// can be compared at once: {0, 1, 0} is the second of three.
Checks ChecksOf(const std::vector<HWND>& buttons) {
    Checks checks;
    for (HWND b : buttons)
        checks.push_back(SendMessageW(b, BM_GETCHECK, 0, 0));
    return checks;
}

TEST_F(Peers, PlacesTheFrameAndSizesTheClientArea) {
    struct Case {
        TBorderIcons icons;
        DWORD present;
        DWORD absent;
    };
    // The second case asks for no icons and still expects a caption and a sizing frame. The third
    // expects both boxes along with the system menu.
    const Case cases[] = {
        {SystemMenu, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {0, WS_CAPTION | WS_THICKFRAME, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {SystemMenu | Minimize | Maximize, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
    };
    ShowForm();
    for (const Case& c : cases) {
        // Placed first: other caption-bar buttons keep the client area.
        form->SetBounds(199, 124, 569, 273);
        form->SetBorderIcons(c.icons);
        Pump(50);
        RECT frame, client;
        GetWindowRect(Form(), &frame);
        GetClientRect(Form(), &client);
        // Left and top are those of the outer frame, while 569 by 273 is the client area. The
        // window itself is therefore larger than the bounds it was given.
        EXPECT_EQ(frame.left, 199) << c.icons;
        EXPECT_EQ(frame.top, 124) << c.icons;
        EXPECT_EQ(client.right, 569) << c.icons;
        EXPECT_EQ(client.bottom, 273) << c.icons;
        // Comparing with the mask itself asks for each of its bits; a plain test for non-zero
        // would be content with one.
        EXPECT_EQ(StyleOf(Form()) & c.present, c.present) << c.icons;
        EXPECT_EQ(StyleOf(Form()) & c.absent, 0u) << c.icons;
        EXPECT_TRUE(IsWindowVisible(Form())) << c.icons;
    }
}

// The second form is owned by the first, which keeps it in front of its owner, and both are of one
// window class. The counters then follow activation from the first form to the second and back.
TEST_F(Peers, FormsShareOneClassAndActivationIsTheLayersToAsk) {
    auto about = Backend().CreateForm(form.get());
    about->SetBounds(120, 120, 200, 100);
    HWND owned = HandleOf(*about);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), Form());
    EXPECT_EQ(GetWindow(Form(), GW_OWNER), nullptr);
    EXPECT_EQ(ClassOf(owned), ClassOf(Form()));
    int activated = 0, deactivated = 0;
    form->Activated = [&] { ++activated; };
    form->Deactivated = [&] { ++deactivated; };
    ShowForm();
    about->SetVisible(true);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == owned; }));
    EXPECT_EQ(deactivated, 1);
    // As the layer does before it hides the active window.
    form->Activate();
    // The second activation: the first came when ShowForm showed the form.
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == Form() && activated == 2; }));
    // The owner is already active when the owned window goes, so the system has no new active
    // window to choose.
    about->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(owned));
    EXPECT_EQ(GetActiveWindow(), Form());
}

TEST_F(Peers, RadioGroupIsAGroupBoxOfPlainRadioButtons) {
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetName("RadioUnderTest");
    group->SetCaption({"Pick & choose"});
    // The number after a text is the index of its access key's letter. In "Two & three" index 6 is
    // the "t", so the window text becomes "Two && &three": a literal ampersand is doubled and a
    // single one stands before the key.
    group->SetItems({{"One"}, {"Two & three", 6}, {"Three"}});
    HWND box = HandleOf(*group);
    const std::vector<HWND> buttons = Children(box);
    ASSERT_EQ(buttons.size(), 3u);

    // The button type is a number in the low bits and not a set of flags, so it is masked out and
    // compared as a whole.
    EXPECT_EQ(StyleOf(box) & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
    EXPECT_EQ(TextOf(box), L"Pick && choose");
    group->SetCaption({"Pick & choose", 7});
    EXPECT_EQ(TextOf(box), L"Pick && &choose");
    EXPECT_EQ(NameOf(box), "RadioUnderTest");
    const wchar_t* texts[] = {L"One", L"Two && &three", L"Three"};
    int below = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(StyleOf(buttons[i]) & BS_TYPEMASK, static_cast<DWORD>(BS_RADIOBUTTON));
        // WS_GROUP on the first button alone makes the three one group: the next control with that
        // style would begin another.
        EXPECT_EQ((StyleOf(buttons[i]) & WS_GROUP) != 0, i == 0) << i;
        EXPECT_TRUE(StyleOf(buttons[i]) & WS_VISIBLE) << i;
        EXPECT_EQ(TextOf(buttons[i]), texts[i]);
        EXPECT_EQ(NameOf(buttons[i]), "RadioUnderTest_" + std::to_string(i));
        // One under the other, inside the box.
        RECT r;
        GetWindowRect(buttons[i], &r);
        // From screen coordinates to the box's own. The count of 2 converts both corners of the
        // rectangle.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GE(r.top, below) << i;
        EXPECT_GT(r.bottom, r.top) << i;
        EXPECT_LE(r.right, 200) << i;
        EXPECT_LE(r.bottom, 150) << i;
        // The next button's top must not lie above this bottom, which checks both the order and
        // that no two overlap.
        below = r.bottom;
    }

    // A new name reaches the buttons, and the old ones leave the global atom table.
    group->SetName("RadioRenamed");
    EXPECT_EQ(NameOf(buttons[1]), "RadioRenamed_1");
    // A global atom is counted and outlives its window, so a name that is not released stays in
    // the table. GlobalFindAtomW gives 0 once the last use is gone.
    EXPECT_EQ(GlobalFindAtomW(L"RadioUnderTest"), 0);
    EXPECT_EQ(GlobalFindAtomW(L"RadioUnderTest_1"), 0);
    // New items are new buttons under the group's name.
    group->SetItems({{"A"}, {"B"}});
    EXPECT_FALSE(IsWindow(buttons[0]));
    const std::vector<HWND> again = Children(box);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(NameOf(again[1]), "RadioRenamed_1");
    // The group had three buttons and now has two, so the third one's name must have left the
    // table with its window.
    EXPECT_EQ(GlobalFindAtomW(L"RadioRenamed_2"), 0);
    group.reset();
    EXPECT_EQ(GlobalFindAtomW(L"RadioRenamed"), 0);
    EXPECT_EQ(GlobalFindAtomW(L"RadioRenamed_0"), 0);
}

TEST_F(Peers, RadioGroupReportsTheUserAndChecksOnlyWhenTold) {
    // A control outside the group, needed further on to hold the focus while Tab is sent.
    auto before = Placed(Backend().CreateButton(*form), 250, 10, 80, 25);
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetItems({{"One"}, {"Two"}, {"Three"}});
    std::vector<int> chosen;
    std::vector<std::pair<vcl::Word, TShiftState>> keys;
    bool takesKeys = false;
    group->Chosen = [&](int i) { chosen.push_back(i); };
    // The return value tells the peer whether the layer took the key. The lambda reads takesKeys
    // by reference, so the test can change the answer halfway.
    group->KeyPressed = [&](vcl::Word key, TShiftState shift) {
        keys.emplace_back(key, shift);
        return takesKeys;
    };
    using Keys = std::vector<std::pair<vcl::Word, TShiftState>>;
    const auto ctrl = static_cast<TShiftState>(vcl::TShift::ssCtrl);
    const auto alt = static_cast<TShiftState>(vcl::TShift::ssAlt);
    const std::vector<HWND> buttons = Children(HandleOf(*group));
    ShowForm();

    // Checking from the program is no pick: after the click below, `chosen` holds the click's 2
    // alone and no 1.
    group->SetChecked(1);
    EXPECT_EQ(ChecksOf(buttons), (Checks{0, 1, 0}));
    // A click is reported; the check stays where it was put.
    Click(buttons[2]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(ChecksOf(buttons), (Checks{0, 1, 0}));
    EXPECT_EQ(group->FocusedItem(), 2);
    // The same item again is reported again: the layer decides.
    Click(buttons[2]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chosen, (std::vector<int>{2, 2}));
    // -1 stands for no item and clears the check.
    group->SetChecked(-1);
    EXPECT_EQ(ChecksOf(buttons), (Checks{0, 0, 0}));

    // Tab left to the system moves nothing: there is no dialog manager.
    before->SetFocus();
    Key(VK_TAB);
    Key(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GetFocus(), HandleOf(*before));
    // Reaching an item from the layer is no pick; Space on it is.
    group->FocusItem(0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(group->FocusedItem(), 0);
    group->FocusItem(1);
    EXPECT_EQ(group->FocusedItem(), 1);
    EXPECT_TRUE(group->Focused());
    EXPECT_EQ(chosen.size(), 2u);
    // Space goes to the layer first; left to the system, it picks.
    Key(VK_SPACE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chosen, (std::vector<int>{2, 2, 1}));
    // The Tab keys above went to the button that had the focus, so Space is the only key the group
    // has heard, and it is reported once for a press and a release.
    EXPECT_EQ(keys, (Keys{{vcl::vkSpace, 0}}));

    // Every key comes with its shift state; taken, nothing else happens with it.
    takesKeys = true;
    keys.clear();
    Key(VK_DOWN);
    Key(VK_DOWN, {VK_CONTROL});
    Key(VK_UP, {VK_MENU});
    Key('C', {VK_CONTROL});
    Key(VK_SPACE);
    ASSERT_TRUE(Settle());
    // The presses of Ctrl and Alt are not reported as keys of their own; they show only in the
    // shift state of the key they go with.
    EXPECT_EQ(keys, (Keys{{vcl::vkDown, 0},
                          {vcl::vkDown, ctrl},
                          {vcl::vkUp, alt},
                          {vcl::vkC, ctrl},
                          {vcl::vkSpace, 0}}));
    EXPECT_EQ(group->FocusedItem(), 1);
    EXPECT_EQ(chosen.size(), 3u);
    // Left alone, the system may move the focus on, and that is no pick either.
    takesKeys = false;
    Key(VK_DOWN);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(keys.back(), (std::pair<vcl::Word, TShiftState>{vcl::vkDown, 0}));
    EXPECT_EQ(chosen.size(), 3u);
    EXPECT_EQ(ChecksOf(buttons), (Checks{0, 0, 0}));
    // An access key left alone is no pick of the system's either.
    group->SetItems({{"One"}, {"Two", 0}, {"Three"}});
    group->FocusItem(0);
    // Once with Alt and once without: a dialog manager would take either as the access key when a
    // radio button has the focus.
    Key('T', {VK_MENU});
    Key('T');
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chosen.size(), 3u);
    EXPECT_EQ(group->FocusedItem(), 0);

    // Items made anew report as well.
    group->SetItems({{"A"}, {"B"}});
    Click(Children(HandleOf(*group))[0]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chosen.back(), 0);
}

TEST_F(Peers, DisabledGroupTakesNoClicks) {
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetItems({{"One"}, {"Two"}});
    group->SetEnabled(false);
    int chosen = 0;
    group->Chosen = [&](int) { ++chosen; };
    const std::vector<HWND> buttons = Children(HandleOf(*group));
    ShowForm();
    // IsWindowEnabled looks at the window's own style alone, so this shows that the buttons are
    // disabled themselves and not merely shut off by their box.
    for (HWND b : buttons)
        EXPECT_FALSE(IsWindowEnabled(b));
    Click(buttons[1]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(chosen, 0);
    group->SetEnabled(true);
    for (HWND b : buttons)
        EXPECT_TRUE(IsWindowEnabled(b));

    // Items made anew in a disabled group come disabled.
    group->SetEnabled(false);
    // The disabled state must be kept by the group, since the buttons that carried it are
    // destroyed here.
    group->SetItems({{"A"}, {"B"}, {"C"}});
    for (HWND b : Children(HandleOf(*group)))
        EXPECT_FALSE(IsWindowEnabled(b));
}

TEST_F(Peers, LabelIsANotifyingStaticThatUnderlinesOnlyItsAccessKey) {
    auto label = Placed(Backend().CreateLabel(*form), 20, 20, 0, 0);
    label->SetCaption({"A & B", 4});
    HWND window = HandleOf(*label);
    // Window class names do not depend on case, and the system may spell this one otherwise.
    EXPECT_STRCASEEQ(Narrow(ClassOf(window)).c_str(), "Static");
    // Without SS_NOTIFY a static answers hit tests as transparent and the pointer's messages go to
    // the window beneath. With it the label answers HTCLIENT, as checked below, and hears them
    // itself.
    EXPECT_TRUE(StyleOf(window) & SS_NOTIFY);
    // Index 4 of "A & B" is the "B". The ampersand of the text is doubled and stays visible.
    EXPECT_EQ(TextOf(window), L"A && &B");
    label->SetCaption({"A & B"});
    EXPECT_EQ(TextOf(window), L"A && B");
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, 0), HTCLIENT);

    const TSize empty = Backend().TextExtent(TFont{}, "");
    const TSize text = Backend().TextExtent(TFont{}, "Оценка по шкале Глазго равна");
    EXPECT_EQ(empty.Width, 0);
    // An empty text has no width but still the height of a line, so an empty label does not
    // collapse.
    EXPECT_EQ(empty.Height, Backend().TextHeight(TFont{}));
    EXPECT_EQ(text.Height, empty.Height);
    EXPECT_GT(text.Width, 100);
    TFont bold;
    bold.Style.Include(TFontStyle::fsBold);
    EXPECT_GT(Backend().TextExtent(bold, "Оценка по шкале Глазго равна").Width, text.Width);
}

// These controls ask their parent for colours through WM_CTLCOLORSTATIC, so the test sends that
// message itself and reads what the parent left in the device context and which brush it returned.
// Nothing is drawn.
TEST_F(Peers, ControlsPaintInTheirFontColourOnTheirBackground) {
    auto label = Placed(Backend().CreateLabel(*form), 20, 200, 50, 15);
    auto memo = Placed(Backend().CreateMemo(*form), 220, 10, 150, 100);
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 10, 200, 150);
    group->SetItems({{"One"}});
    TFont red, navy;
    red.Color = clRed;
    navy.Color = clNavy;
    label->SetFont(red);
    group->SetFont(navy);
    memo->SetColor(clInfoBk);
    // A read-only edit asks with WM_CTLCOLORSTATIC, an editable one with WM_CTLCOLOREDIT. Without
    // this line the memo would not belong in the table below.
    memo->SetReadOnly(true);
    HWND radio = Children(HandleOf(*group))[0];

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
        // Colours no case expects, so that one left unset by the parent shows as a difference and
        // is not taken over from the case before.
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
    memo->SetText("one\ntwo\n");
    memo->SetReadOnly(true);
    memo->SetScrollBars(false, false);
    memo->SetWordWrap(true);
    HWND edit = HandleOf(*memo);
    const DWORD wanted = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    EXPECT_EQ(StyleOf(edit) & wanted, wanted);
    EXPECT_EQ(StyleOf(edit) & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL), 0u);
    // An edit control breaks lines at CR LF, while the layer's text has LF alone; the peer
    // converts on the way in.
    EXPECT_EQ(TextOf(edit), L"one\r\ntwo\r\n");

    // Not wrapping needs a new window; it keeps all the rest.
    memo->SetWordWrap(false);
    // The handle taken before the change is dead, so it is fetched anew. The same holds below,
    // where either setter may replace the window.
    HWND unwrapped = HandleOf(*memo);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_TRUE(StyleOf(unwrapped) & ES_AUTOHSCROLL);
    EXPECT_TRUE(StyleOf(unwrapped) & ES_READONLY);
    EXPECT_TRUE(StyleOf(unwrapped) & WS_VISIBLE);
    EXPECT_EQ(TextOf(unwrapped), L"one\r\ntwo\r\n");
    EXPECT_EQ(NameOf(unwrapped), "Memo");
    RECT r;
    GetWindowRect(unwrapped, &r);
    MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, 200);
    // The horizontal bar shows only while the text does not wrap.
    const struct {
        bool wrap, vertical, horizontal;
        DWORD present, absent;
    } bars[] = {
        {false, true, true, WS_VSCROLL | WS_HSCROLL, 0},
        {true, true, true, WS_VSCROLL, WS_HSCROLL | ES_AUTOHSCROLL},
        {false, false, true, WS_HSCROLL | ES_AUTOHSCROLL, WS_VSCROLL},
    };
    for (const auto& c : bars) {
        memo->SetScrollBars(c.vertical, c.horizontal);
        memo->SetWordWrap(c.wrap);
        EXPECT_EQ(StyleOf(HandleOf(*memo)) & c.present, c.present) << c.wrap;
        EXPECT_EQ(StyleOf(HandleOf(*memo)) & c.absent, 0u) << c.wrap;
    }
}

TEST_F(Peers, ButtonIsPressedByPointerAndSpaceAndEnterIsAKey) {
    auto button = Placed(Backend().CreateButton(*form), 20, 20, 100, 30);
    auto memo = Placed(Backend().CreateMemo(*form), 150, 20, 200, 100);
    memo->SetReadOnly(true);
    button->SetCaption({"Save & go"});
    int pressed = 0, closes = 0;
    std::vector<vcl::Word> buttonKeys, memoKeys;
    button->Pressed = [&] { ++pressed; };
    // The layer takes Enter and Escape here: the system must not act on them.
    const auto take = [](vcl::Word key) { return key == vcl::vkReturn || key == vcl::vkEscape; };
    button->KeyPressed = [&](vcl::Word key, TShiftState) {
        buttonKeys.push_back(key);
        return take(key);
    };
    memo->KeyPressed = [&](vcl::Word key, TShiftState) {
        memoKeys.push_back(key);
        return take(key);
    };
    form->CloseRequested = [&] { ++closes; };
    HWND window = HandleOf(*button);
    EXPECT_EQ(StyleOf(window) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(TextOf(window), L"Save && go");
    ShowForm();

    Click(window);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pressed, 1);
    button->SetFocus();
    Key(VK_SPACE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pressed, 2);
    // Enter goes to the layer, which presses the button itself, or not.
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    ASSERT_TRUE(Settle());
    // Still 2, from the click and from Space: the layer took Enter and pressed nothing itself in
    // this test.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(buttonKeys, (std::vector<vcl::Word>{vcl::vkSpace, vcl::vkReturn, vcl::vkEscape}));
    // Its access key is underlined; left alone by the layer, it presses nothing: the
    // system has no access keys of its own here.
    button->SetCaption({"Save & go", 0});
    // Index 0 puts the mark before the "S", and the ampersand inside the text stays doubled.
    EXPECT_EQ(TextOf(window), L"&Save && go");
    Key('S', {VK_MENU});
    Key('S');
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pressed, 2);

    // Enter and Escape in a memo, which in a dialog would close it, do nothing more.
    memo->SetFocus();
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(memoKeys, (std::vector<vcl::Word>{vcl::vkReturn, vcl::vkEscape}));
    EXPECT_EQ(pressed, 2);
    // Escape in a dialog's multi-line edit can make the dialog manager close the window. No close
    // was asked for, so the key went no further than the layer.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(IsWindowVisible(Form()));
}

// A key the layer takes goes no further: no character of it reaches the control (a
// memo would take Tab or Enter into its text). One it leaves is the control's own.
TEST_F(Peers, AKeyTheLayerTakesMakesNoCharacter) {
    auto memo = Placed(Backend().CreateMemo(*form), 10, 10, 200, 100);
    memo->SetText("Notes");
    // Captured by reference: the same callback first takes Enter and later leaves it.
    bool takeEnter = true;
    memo->KeyPressed = [&](vcl::Word key, TShiftState) {
        return key == vcl::vkTab || (key == vcl::vkReturn && takeEnter);
    };
    ShowForm();
    memo->SetFocus();
    Key(VK_TAB);
    Key(VK_TAB, {VK_SHIFT});
    Key(VK_RETURN);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TextOf(HandleOf(*memo)), L"Notes");
    takeEnter = false;
    Key(VK_RETURN);
    ASSERT_TRUE(Settle());
    // The caret still stands at the start, as nothing has moved it, so the line break goes in
    // front of the text.
    EXPECT_EQ(TextOf(HandleOf(*memo)), L"\r\nNotes");
}

// The UI-state messages a window hears, by way of a window procedure put in front of its own.
class UiStateLog {
public:
    // A window procedure is a plain function without an object, so the log hangs its own address
    // on the window as a property, where Proc finds it. The property must be there before the
    // procedure is swapped, as the very next message will look for it.
    explicit UiStateLog(HWND window) : window_(window) {
        SetPropW(window, L"TestUiStateLog", this);
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    // Undone in the opposite order, so that Proc never runs without its property. The window must
    // still exist, and no other procedure may have been put in front since, because this puts back
    // the one that was found.
    ~UiStateLog() {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropW(window_, L"TestUiStateLog");
    }
    // The window holds the address of this one object, so a copy would restore and remove the same
    // things a second time.
    UiStateLog(const UiStateLog&) = delete;
    UiStateLog& operator=(const UiStateLog&) = delete;
    std::vector<std::pair<UINT, WPARAM>> Heard;

private:
    static LRESULT CALLBACK Proc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* log = static_cast<UiStateLog*>(GetPropW(w, L"TestUiStateLog"));
        if (message == WM_CHANGEUISTATE || message == WM_UPDATEUISTATE)
            log->Heard.emplace_back(message, wParam);
        // The earlier procedure may be a handle rather than a real address, so it is called
        // through CallWindowProcW and not directly. The message goes on unchanged: the log only
        // listens.
        return CallWindowProcW(log->previous_, w, message, wParam, lParam);
    }
    HWND window_;
    WNDPROC previous_ = nullptr;
};

// After a keyboard move the window asks the system to clear the focus cue, as the dialog
// manager does: the system passes the state on to every window inside, and the focus
// rectangle shows. Wine keeps no UI state (WM_QUERYUISTATE answers 0, every cue shows and
// nothing is passed on), so under Wine the asking is what can be seen.
TEST_F(Peers, FocusCuesAreAskedForTheWholeWindow) {
    auto button = Placed(Backend().CreateButton(*form), 20, 20, 100, 30);
    ShowForm();
    UiStateLog window(Form());
    form->ShowFocusCues();
    using Heard = std::vector<std::pair<UINT, WPARAM>>;
    // The low word is the action and the high word the cue: clear the flag that hides the focus
    // rectangle. The exact list also shows that it is asked once.
    EXPECT_EQ(window.Heard, (Heard{{WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)}}));
    EXPECT_FALSE(SendMessageW(HandleOf(*button), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

TEST_F(Peers, ClipboardTakesUnicodeTextAndAReadOnlyMemoCopiesItsSelection) {
    auto memo = Placed(Backend().CreateMemo(*form), 10, 10, 200, 100);
    memo->SetReadOnly(true);
    memo->SetText("Первая строка\nвторая");
    // Leaves each key to the system, whose edit control does the copying.
    memo->KeyPressed = [](vcl::Word, TShiftState) { return false; };
    ShowForm();
    Backend().SetClipboardText("Оценка по шкале Глазго равна 15.");
    EXPECT_EQ(wintest::ClipboardText(), L"Оценка по шкале Глазго равна 15.");
    // Ctrl+C and Ctrl+Insert, left to the system, copy what is selected.
    memo->SetFocus();
    SendMessageW(HandleOf(*memo), EM_SETSEL, 0, 6);
    Key('C', {VK_CONTROL});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(wintest::ClipboardText(), L"Первая");
    // Positions count the window's text, with CR LF for the line break: the first line has 13
    // characters and the break 2, so the second begins at 15. The -1 selects to the end.
    SendMessageW(HandleOf(*memo), EM_SETSEL, 15, -1);
    Key(VK_INSERT, {VK_CONTROL});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(wintest::ClipboardText(), L"вторая");
}

// The peers report where the focus came and decide nothing about it: a focused control
// that is hidden leaves the focus to the system, as the layer moves it on first.
TEST_F(Peers, FocusArrivalsAreReportedAndNothingIsPassedOn) {
    // Each control notes its own name on arrival, so the list gives both which controls had the
    // focus and in what order.
    auto first = Placed(Backend().CreateButton(*form), 20, 20, 100, 30);
    auto second = Placed(Backend().CreateButton(*form), 20, 60, 100, 30);
    auto group = Placed(Backend().CreateRadioGroup(*form), 150, 20, 150, 100);
    group->SetItems({{"One"}, {"Two"}});
    auto memo = Placed(Backend().CreateMemo(*form), 150, 130, 150, 60);
    std::vector<std::string> arrivals;
    first->FocusEntered = [&] { arrivals.push_back("first"); };
    second->FocusEntered = [&] { arrivals.push_back("second"); };
    group->FocusEntered = [&] { arrivals.push_back("group"); };
    memo->FocusEntered = [&] { arrivals.push_back("memo"); };
    ShowForm();
    // Activating the form may already have moved the focus, and those arrivals are not part of the
    // sequence checked here.
    arrivals.clear();
    first->SetFocus();
    // The focus goes to a radio button inside the group, yet the group reports it, once and as a
    // whole.
    group->FocusItem(1);
    memo->SetFocus();
    second->SetFocus();
    Pump(50);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"first", "group", "memo", "second"}));
    // Hides the control that has the focus. The checks exclude only that a peer passes it on to
    // another control; where the system leaves it is not asserted.
    second->SetVisible(false);
    Pump(50);
    EXPECT_NE(GetFocus(), HandleOf(*first));
    EXPECT_NE(GetFocus(), HandleOf(*group));
    EXPECT_EQ(arrivals.size(), 4u) << "no control took the focus by the peers' doing";
}

TEST_F(Peers, FormHearsOfEveryMoveOverItsClientArea) {
    auto label = Placed(Backend().CreateLabel(*form), 200, 20, 60, 15);
    label->SetCaption({"Banner"});
    auto group = Placed(Backend().CreateRadioGroup(*form), 10, 40, 150, 150);
    group->SetItems({{"One"}, {"Two"}});
    auto closed = Placed(Backend().CreateRadioGroup(*form), 170, 200, 100, 80);
    closed->SetItems({{"Three"}});
    // A disabled window gets no pointer messages; the system gives them to its parent, so this
    // case reaches the form by another way than the enabled controls.
    closed->SetEnabled(false);
    auto memo = Placed(Backend().CreateMemo(*form), 250, 60, 120, 80);
    std::vector<std::pair<int, int>> moves;
    // Moves over a child arrive in that child's coordinates, so they must be converted before they
    // get here. Over the label at (200, 20), the form's point (230, 27) is the label's (30, 7).
    form->MouseMoved = [&](TShiftState, int x, int y) { moves.emplace_back(x, y); };
    ShowForm();

    // In the form's own coordinates, wherever the pointer is.
    const struct {
        const char* over;
        int x, y;
    } cases[] = {
        {"the bare surface", 380, 280},   {"a label", 230, 27},
        {"a group box's frame", 13, 150}, {"a radio button", 80, 100},
        {"a disabled group", 220, 250},   {"a memo", 300, 100},
    };
    for (const auto& c : cases) {
        // Each case has to produce a move of its own and not pass on one left from the case
        // before.
        moves.clear();
        MovePointer(Form(), c.x, c.y);
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(moves.empty()) << c.over;
        // Only the last move counts, because MovePointer may send the pointer to its place several
        // times.
        EXPECT_EQ(moves.back(), std::make_pair(c.x, c.y)) << c.over;
    }
}

TEST_F(Peers, HandCursorOverControlsThatAskForIt) {
    auto label = Placed(Backend().CreateLabel(*form), 200, 20, 80, 20);
    label->SetCaption({"Hand"});
    label->SetCursor(crHandPoint);
    auto plain = Placed(Backend().CreateButton(*form), 20, 20, 80, 20);
    ShowForm();
    // The system's cursors are shared: loading one again gives the same handle, which is why it
    // can be compared with GetCursor.
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    MovePointer(Form(), 240, 30);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == hand; }, 1000));
    MovePointer(Form(), 300, 200);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == arrow; }, 1000));
    // Goes over bare form beside the label first, then onto the button at (60, 30), which asked
    // for no cursor and must get the arrow.
    MovePointer(Form(), 300, 30);
    MovePointer(Form(), 60, 30);
    EXPECT_TRUE(PumpUntil([&] { return GetCursor() == arrow; }, 1000));
    // A control passes WM_SETCURSOR to its parent first. False means that the parent has set
    // nothing, so the control goes on to its own cursor; true would stop it there.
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
    // The close box sends SC_CLOSE, which the system's default handling turns into WM_CLOSE. Both
    // ways must ask exactly once, hence 2.
    SendMessageW(Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(closes, 2);
    // Being asked is no permission: the window stays and stays visible until the layer decides.
    EXPECT_TRUE(IsWindow(Form()));
    EXPECT_TRUE(IsWindowVisible(Form()));
    form->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(Form()));
    EXPECT_NE(GetActiveWindow(), Form());
    // Counted from here, because showing the form the first time may have activated it more than
    // once.
    const int before = activations;
    form->SetVisible(true);
    EXPECT_TRUE(PumpUntil([&] { return activations > before && GetActiveWindow() == Form(); }));
}

TEST_F(Peers, WhatACallbackThrowsComesOutOfTheLoop) {
    auto button = Placed(Backend().CreateButton(*form), 20, 20, 100, 30);
    button->Pressed = [] { throw std::runtime_error("thrown by a press"); };
    ShowForm();
    Click(HandleOf(*button));
    // Click only hands input to the system and runs no messages. The press is handled, and throws,
    // when Settle dispatches it, and the exception must get through the window procedure to this
    // caller.
    EXPECT_THROW(Settle(), std::runtime_error);
    // The system's frames were left in order: the program goes on.
    EXPECT_TRUE(Settle());
    EXPECT_TRUE(IsWindowVisible(Form()));
}

TEST_F(Peers, IconComesFromTheProgramsResourceAtTheSystemsSizes) {
    form->SetIcon("MAINICON");
    const std::pair<WPARAM, int> kinds[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& [kind, metric] : kinds) {
        // The window keeps this icon, so it is not destroyed here. The bitmaps that GetIconInfo
        // returns below are copies, and those the test has to delete.
        auto icon = reinterpret_cast<HICON>(SendMessageW(Form(), WM_GETICON, kind, 0));
        ASSERT_NE(icon, nullptr) << kind;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(metric)) << kind;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }

    // The picture: a black cross, its bars columns and rows 10 to 21, on red.
    auto big = reinterpret_cast<HICON>(SendMessageW(Form(), WM_GETICON, ICON_BIG, 0));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made for the screen and not for the memory context, which starts with a one-bit bitmap and
    // would give a monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT all{0, 0, 32, 32};
    // White occurs nowhere in the picture, so a pixel that the icon leaves out shows as neither
    // red nor black.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, big, 32, 32, 0, nullptr, DI_NORMAL));
    // The points (9, 9) and (10, 10) lie on either side of the bars' first edge, so a picture
    // shifted or scaled by one pixel fails. The others take two corners, the middle and one arm of
    // each bar.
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

// The user at the system's windows: real clicks and keys, and what the screen shows.
class Win32User : public radio_rules::TUser {
public:
    // Returns only once the program has handled the click, so the rules can look at the result
    // straight away. An item that does not exist throws from at().
    void Click(TRadioGroup& g, int item) override {
        wintest::Click(Items(g).at(static_cast<std::size_t>(item)));
        EXPECT_TRUE(Settle());
    }
    void Key(TRadioGroup&, vcl::Word key, vcl::TShiftState shift) override {
        // The layer's codes are the system's virtual keys.
        std::vector<WORD> held;
        const std::pair<vcl::TShift, WORD> modifiers[] = {{vcl::TShift::ssCtrl, VK_CONTROL},
                                                          {vcl::TShift::ssShift, VK_SHIFT},
                                                          {vcl::TShift::ssAlt, VK_MENU}};
        for (const auto& [bit, vk] : modifiers)
            if (vcl::HasShift(shift, bit))
                held.push_back(vk);
        // The keys held are passed as an initializer_list, which cannot be filled from a vector at
        // run time, so their number chooses the call.
        if (held.empty())
            wintest::Key(key);
        else if (held.size() == 1)
            wintest::Key(key, {held[0]});
        else
            wintest::Key(key, {held[0], held[1]});
        EXPECT_TRUE(Settle());
    }
    // Reads the state from the windows and not from the layer, so a rule also fails when the two
    // have come apart. -1 means that no item is checked.
    int Checked(const TRadioGroup& g) override {
        return Find(g, [](HWND b) { return SendMessageW(b, BM_GETCHECK, 0, 0) == BST_CHECKED; });
    }
    int FocusedItem(const TRadioGroup& g) override {
        return Find(g, [](HWND b) { return GetFocus() == b; });
    }

private:
    // Fetched again at each use, because new items are new windows and older handles would be
    // dead.
    static std::vector<HWND> Items(const TRadioGroup& g) {
        return Children(HandleOf(*g.WinPeer()));
    }
    // Gives the index of the one item that meets the condition, or -1 for none. It looks at the
    // rest even after a find, since two checked radio buttons would be an error that stopping
    // early would hide.
    template <class F> static int Find(const TRadioGroup& g, F f) {
        int found = -1;
        const std::vector<HWND> items = Items(g);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (f(items[i])) {
                EXPECT_EQ(found, -1) << "two items of " << g.Name() << " at once";
                found = static_cast<int>(i);
            }
        return found;
    }
};

TEST(Win32Layer, RadioGroupRules) {
    for (const radio_rules::TRule& rule : radio_rules::Rules()) {
        // A fresh form for each rule, so that no check, focus or click count carries over. The
        // application owns it, so the pointer is not deleted here and is dead after DestroyForms.
        auto* form = vcl::TComponent::Create<TTestForm>(*Application);
        form->LoadFrom("test.dfm", TestDesign);
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return form->Active(); })) << rule.Name;
        Win32User user;
        radio_rules::Check(rule, *form->Group, form->GroupClicks, user);
        Application->DestroyForms();
    }
}

// Alt with a caption's access key, as real keys: the layer decides what it does, the
// dialog manager's own mnemonics never act (the controls_test case on Qt).
TEST(Win32Layer, AltWithAnAccessKeyDoesWhatTheLayerSays) {
    auto* form = vcl::TComponent::Create<TTestForm>(*Application);
    form->LoadFrom("access.dfm", AccessKeyDesign());
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->Active(); }));
    // The case with "G" has two candidates, and the button's caption wins. It is clicked without
    // taking the focus, so the first item still has it.
    const struct Case {
        const char* what;
        WORD key;
        int buttonClicks, groupClicks, itemIndex;
        const char* focus; // the window that has it after
    } cases[] = {
        {"the first caption with the key: the button, not the group", 'G', 1, 0, -1, "Group_0"},
        {"an answer's: chosen and focused", 'W', 0, 1, 1, "Group_1"},
        {"a label's: nothing", 'B', 0, 0, -1, "Group_0"},
        {"no caption's: nothing", 'X', 0, 0, -1, "Group_0"},
    };
    for (const Case& c : cases) {
        form->Group->ItemIndex = -1;
        // Zeroed after the index is put back, so that a click counted by that change is not taken
        // for the key's.
        form->ButtonClicks = form->GroupClicks = 0;
        // With no item chosen the focus lands on the first one, which is why "Group_0" is the
        // answer wherever the key moves nothing.
        form->Group->SetFocus();
        ASSERT_TRUE(Settle()) << c.what;
        Key(c.key, {VK_MENU});
        ASSERT_TRUE(Settle()) << c.what;
        EXPECT_EQ(form->ButtonClicks, c.buttonClicks) << c.what;
        EXPECT_EQ(form->GroupClicks, c.groupClicks) << c.what;
        EXPECT_EQ(form->Group->ItemIndex(), c.itemIndex) << c.what;
        EXPECT_EQ(NameOf(GetFocus()), c.focus) << c.what;
    }
    EXPECT_EQ(TextOf(HandleOf(*form->Button->WinPeer())), L"&Go") << "its key underlined";
    Application->DestroyForms();
}

// Tab with the system's own key input: one focus change a step, as the system reports it
// to screen readers, and the focus cues asked for after each.
class Win32TabUser : public tab_rules::TUser {
public:
    explicit Win32TabUser(HWND form) : form_(form) {}
    void Tab(bool backwards) override {
        // A log for this one step, so a count of 1 means one request for one Tab. It takes itself
        // off the window when the step ends.
        const UiStateLog cues(form_);
        changes = 0;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Counted,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        EXPECT_NE(hook, nullptr);
        if (backwards)
            wintest::Key(VK_TAB, {VK_SHIFT});
        else
            wintest::Key(VK_TAB);
        EXPECT_TRUE(Settle());
        // Focus events may still be on their way when the marker key has come through, so the loop
        // runs a little longer before the hook is removed.
        Pump(50);
        UnhookWinEvent(hook);
        EXPECT_EQ(changes, 1) << "one focus change";
        EXPECT_EQ(cues.Heard.size(), 1u) << "the focus cues asked for";
    }
    std::string Focused() override { return NameOf(GetFocus()); }
    std::string Text(const vcl::TMemo& memo) override {
        return Narrow(TextOf(HandleOf(*memo.WinPeer())));
    }

private:
    static void CALLBACK Counted(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
        ++changes;
    }
    // Static because the hook's callback is given no pointer of the caller's. It is set to zero at
    // the start of each Tab.
    static inline int changes = 0;
    HWND form_;
};

TEST(Win32Layer, TabWalksTheTabOrderForwardAndBack) {
    auto* form = vcl::TComponent::Create<tab_rules::TTabForm>(*Application);
    form->LoadFrom("tab.dfm", tab_rules::TabDesign);
    form->Show();
    // The walk is made with real keys, which reach the form only once it is active.
    ASSERT_TRUE(PumpUntil([&] { return form->Active(); }));
    ASSERT_TRUE(Settle());
    Win32TabUser user(HandleOf(*form->FormPeer()));
    std::printf("win32 tab walk: %s\n", tab_rules::CheckWalk(*form, user).c_str());
    Application->DestroyForms();
}

TEST(Win32Backend, ExecutablePathIsTheModulesFile) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_EQ(Backend().ExecutablePath(), Narrow(path));
    EXPECT_EQ(Application->Title(), "win32_backend_test");
}

// Called for each child of the message box. The one whose text holds the fragment is the message,
// while the button's text does not match. The whole text is copied, so the test can compare all of
// it.
BOOL CALLBACK FindMessage(HWND child, LPARAM out) {
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    if (wcsstr(text, L"пошло"))
        *reinterpret_cast<std::wstring*>(out) = text;
    return TRUE;
}

// Runs on a thread of its own, because ShowError does not return until the box is answered. It
// looks for a dialog with the expected title every 10 ms, 500 times or about 5 seconds, and ends
// with 0 when it found one and 1 when it did not.
DWORD WINAPI AnswerErrorBox(void* result) {
    auto& seen = *static_cast<std::wstring*>(result);
    for (int i = 0; i < 500; ++i) {
        if (HWND box = FindWindowW(L"#32770", L"Заголовок")) {
            EnumChildWindows(box, FindMessage, reinterpret_cast<LPARAM>(&seen));
            // Posted and not sent: the box belongs to the other thread, and this one need not wait
            // while it closes. The text has been read before, as the children go with the box.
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
    // The thread writes to `seen` on this stack, so it has to end before the string is read.
    WaitForSingleObject(thread, 5000);
    DWORD code = 2;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 0u) << "no error box with the title";
    EXPECT_EQ(seen, L"Что-то пошло не так");
}

TEST(Win32Backend, RunReturnsOnceQuitIsAsked) {
    // Asked before the loop starts, so the request has to wait in the queue until Run finds it; if
    // it were lost, Run would not return.
    Backend().Quit();
    Backend().Run();
    MSG message;
    // Run must also have taken the quit message out, or the next message loop in this process
    // would end at once.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

} // namespace
