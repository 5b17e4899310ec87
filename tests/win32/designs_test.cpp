// The program's own windows on the Win32 backend: every text shows whole, the windows
// relate as the platform's would, and the program carries its resources.

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "vcl/TApplication.h"
#include "vcl/win32/Win32Convert.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace vcl::win32;
using vcl::Application;
using namespace wintest;

namespace {

// Each test gets both forms built, shown and destroyed around it. The forms live in the globals
// Form1 and Form2, so a test that releases one must null its pointer itself; two tests below do so
// and call SetUp again to rebuild the pair.
class Designs : public ::testing::Test {
protected:
    void SetUp() override {
        // Creation order counts: the tests expect the second form's window to be owned by the
        // first one's.
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        // Windows are made when a form is first shown.
        Form1->Show();
        Form2->Show();
    }
    void TearDown() override { Application->DestroyForms(); }
};

std::wstring ClassOf(HWND window) {
    // The buffer starts zeroed, so a failed call yields an empty name.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Measures the text as a single line in the control's own font, asked for with WM_GETFONT, so the
// width is the one the control would need.
int TextWidth(HWND window, const std::wstring& text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous =
        SelectObject(screen, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    // The font belongs to the control, so it is taken out of the screen DC before the DC goes
    // back.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// Window text writes a shown ampersand as two. Each pair loses one, and the search resumes past
// the one kept: "a&&&&b" becomes "a&&b", whereas searching again from the same place would shrink
// it to "a&b". A single ampersand stays as it is.
std::wstring Unescaped(std::wstring text) {
    for (std::size_t at = text.find(L"&&"); at != std::wstring::npos; at = text.find(L"&&", at + 1))
        text.erase(at, 1);
    return text;
}

// The room a control leaves for its text, from the look of the classic controls: a
// 13-pixel radio circle and its gap, a push button's 3-pixel edges, a group box's
// caption inset.
int RoomFor(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    const DWORD style = StyleOf(window);
    const std::wstring cls = ClassOf(window);
    // The client rectangle starts at zero, so its right edge is its width; anything but a Button
    // has all of it for text.
    if (_wcsicmp(cls.c_str(), L"Button") != 0)
        return r.right;
    // The button type is a number in the low bits, not a set of flags, so it is masked and
    // compared whole. For a client width of 100 a radio button leaves 83, a group box 82 and the
    // default case 92.
    switch (style & BS_TYPEMASK) {
    case BS_RADIOBUTTON:
        return r.right - 13 - 4;
    case BS_GROUPBOX:
        return r.right - 2 * 9;
    default:
        return r.right - 2 * 4;
    }
}

TEST_F(Designs, EveryTextShowsWhole) {
    Form1->Label1->Caption = "11";
    Form1->Label2->Caption = "Смерть мозга, а это уже не лечиться!";
    Form1->Label3->Caption = "Оценка по шкале Глазго равна";
    // The casts give the braced list one element type; two different form pointer types would not
    // deduce.
    for (vcl::TForm* form : {static_cast<vcl::TForm*>(Form1), static_cast<vcl::TForm*>(Form2)})
        for (HWND child : Descendants(HandleOf(*form->FormPeer()))) {
            if (_wcsicmp(ClassOf(child).c_str(), L"Edit") == 0)
                continue; // the memo wraps
            const std::wstring text = Unescaped(TextOf(child));
            if (text.empty())
                continue;
            // An exact fit passes.
            EXPECT_LE(TextWidth(child, text), RoomFor(child))
                << NameOf(child) << ": " << Narrow(text);
        }
}

TEST_F(Designs, WindowsAreThoseOfTheDesigns) {
    HWND main = HandleOf(*Form1->FormPeer());
    HWND about = HandleOf(*Form2->FormPeer());
    EXPECT_EQ(TextOf(main), L"Оценка глубины комы по шкале Глазго.");
    EXPECT_EQ(TextOf(about), L"О программе");
    // The design's text height is this platform's, so the client areas are the design's.
    RECT client;
    // The design's numbers come to 569 by 273 for the main form and 313 by 362 for the other. They
    // hold unscaled only where the text height is 13; the scaling test below covers other heights.
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 577 - 8);
    EXPECT_EQ(client.bottom, 300 - 8 - 19);
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, 321 - 8);
    EXPECT_EQ(client.bottom, 389 - 8 - 19);
    EXPECT_TRUE(StyleOf(main) & WS_SYSMENU);
    // The mask joins both bits, so either box alone fails the check.
    EXPECT_FALSE(StyleOf(main) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_FALSE(StyleOf(about) & WS_SYSMENU);
    // The later form belongs to the main one.
    EXPECT_EQ(GetWindow(about, GW_OWNER), main);
    EXPECT_EQ(GetWindow(main, GW_OWNER), nullptr);
    EXPECT_NE(SendMessageW(main, WM_GETICON, ICON_BIG, 0), 0);
    // No push button is a default one: Enter belongs to the focused one alone.
    for (HWND form : {main, about})
        for (HWND child : Descendants(form)) {
            if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0) {
                // BS_DEFPUSHBUTTON is one value of the type field, so the style is masked before
                // comparing.
                EXPECT_NE(StyleOf(child) & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON))
                    << NameOf(child);
            }
        }
}

// The About window is owned by the main one, whose destruction the system takes it along
// with: either form may still go first, and neither leaves a window behind.
TEST_F(Designs, EitherFormMayGoFirst) {
    for (const bool mainFirst : {true, false}) {
        // The first round uses the forms the fixture made; the second finds the pointers nulled by
        // the first and builds a new pair.
        if (!Form1)
            SetUp();
        Pump(100);
        HWND main = HandleOf(*Form1->FormPeer());
        HWND about = HandleOf(*Form2->FormPeer());
        ASSERT_EQ(GetWindow(about, GW_OWNER), main);
        // The child handles are collected while the window still exists, since nothing could list
        // them afterwards.
        const std::vector<HWND> windows = Descendants(about);
        vcl::TForm* forms[] = {Form1, Form2};
        if (!mainFirst)
            std::swap(forms[0], forms[1]);
        // Release only asks for the destruction, which comes when messages are handled, so each
        // call is followed by a pump before anything is checked.
        forms[0]->Release();
        Pump(100);
        // Only the released form's window is checked here. With the main form first, the system
        // may already have taken the other window, while its form object still waits for its own
        // Release.
        EXPECT_FALSE(IsWindow(mainFirst ? main : about));
        forms[1]->Release();
        Pump(100);
        const char* order = mainFirst ? "main first" : "About first";
        EXPECT_FALSE(IsWindow(main) || IsWindow(about)) << order;
        for (HWND w : windows)
            EXPECT_FALSE(IsWindow(w)) << order;
        EXPECT_EQ(Application->ComponentCount(), 0) << order;
        // The null pointers are what makes the next round rebuild the forms; without them it would
        // use destroyed ones.
        Form1 = nullptr;
        Form2 = nullptr;
    }
}

// Released from its own handler, the About window goes as the step ends, inside the
// system's delivery of the key or the click; the input is real.
TEST_F(Designs, AboutReleasedFromItsOwnHandlerGoesWhenTheStepEnds) {
    // Each case pairs an input with the one handler that calls Release. The keyboard cases ignore
    // the button handle, because keys go to the focused window.
    const struct Case {
        const char* how;
        std::function<void(HWND gut)> input;
        enum { KeyPreview, OnClick, OnMouseMove } by;
    } cases[] = {
        {"Enter, released by the key preview", [](HWND) { Key(VK_RETURN); }, Case::KeyPreview},
        {"a click on Gut!, released by its OnClick", [](HWND gut) { Click(gut); }, Case::OnClick},
        {"Space on Gut!, released by its OnClick", [](HWND) { Key(VK_SPACE); }, Case::OnClick},
        {"a move over the bare window, released by its OnMouseMove",
         [](HWND gut) {
             RECT r;
             GetWindowRect(gut, &r);
             // The target is 40 pixels left of the button at its middle height, in screen
             // coordinates: a button with left 120, top 300 and bottom 330 gives 80, 315.
             SendPointerTo({r.left - 40, (r.top + r.bottom) / 2});
         },
         Case::OnMouseMove},
    };
    for (const Case& c : cases) {
        // From the second case on Form2 is null but Form1 still stands, so the remaining form is
        // destroyed before both are made again.
        if (!Form2) {
            TearDown();
            SetUp();
        }
        TForm2* about = Form2;
        HWND gut = HandleOf(*about->Button1->WinPeer());
        HWND window = HandleOf(*about->FormPeer());
        // The keyboard cases need the button focused before any key is sent, so the test waits for
        // that and stops if it never comes.
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == gut; })) << c.how;
        int clicks = 0;
        // Clicks are counted in every case, also where another handler does the releasing. The
        // counter is captured by reference and belongs to this round, as does the form that holds
        // the handler.
        about->Button1->OnClick = [about, &clicks, &c](vcl::TObject*) {
            ++clicks;
            if (c.by == Case::OnClick)
                about->Release();
        };
        // With KeyPreview the form sees the key before the focused button. The expected count of 0
        // clicks shows that Enter does not go on to press the button of a form already released.
        if (c.by == Case::KeyPreview) {
            about->KeyPreview = true;
            about->OnKeyDown = [about](vcl::TObject*, vcl::Word&, vcl::TShiftState) {
                about->Release();
            };
        }
        if (c.by == Case::OnMouseMove)
            about->OnMouseMove = [about](vcl::TObject*, vcl::TShiftState, int, int) {
                about->Release();
            };
        c.input(gut);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << c.how;
        Settle();
        EXPECT_EQ(clicks, c.by == Case::OnClick ? 1 : 0) << c.how;
        // The one component left is the main form.
        EXPECT_EQ(Application->ComponentCount(), 1) << c.how;
        EXPECT_FALSE(IsWindow(gut)) << c.how;
        // Activation and focus must both return to the main form; an active window without a
        // focused control would leave the keyboard dead.
        EXPECT_TRUE(Form1->Active()) << c.how;
        EXPECT_TRUE(Form1->ActiveControl() && Form1->ActiveControl()->Focused()) << c.how;
        Form2 = nullptr;
    }
}

// The colours a child of the form is painted in, as the system asks the form for them.
std::pair<COLORREF, COLORREF> PaintColours(HWND child) {
    // Nothing is painted: the parent sets the colours on a memory DC as it would for a real paint,
    // and they are read back before the DC is deleted. A parent that sets none would leave the
    // DC's defaults, black on white.
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(GetParent(child), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(child));
    const std::pair<COLORREF, COLORREF> colours{GetTextColor(dc), GetBkColor(dc)};
    DeleteDC(dc);
    return colours;
}

TEST_F(Designs, ABlackSchemeChosenWhileRunningLeavesNoTextHardToRead) {
    HWND main = HandleOf(*Form1->FormPeer());
    std::map<std::string, HWND> named;
    // The handles are gathered once and used after both scheme changes, so the controls must keep
    // their windows throughout.
    for (HWND child : Descendants(main))
        named[NameOf(child)] = child;
    Form1->Label1->Caption = "11";
    Form1->Label3->Caption = "Оценка по шкале Глазго равна";
    const COLORREF navy = RGB(0, 0, 128), blue = RGB(0, 0, 255), red = RGB(255, 0, 0);
    EXPECT_EQ(PaintColours(named["RadioGroup1_0"]).first, navy);
    EXPECT_EQ(PaintColours(named["Label3"]).first, blue);

    // The two arrays run in parallel: the face turns black, and both text colours turn white.
    const int elements[] = {COLOR_BTNFACE, COLOR_WINDOWTEXT, COLOR_BTNTEXT};
    const COLORREF black[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
    // SetSysColors changes the colours for the whole desktop, so the old ones are kept to be put
    // back. The checks before the restore are EXPECTs, which do not leave the test on failure, so
    // the restore is still reached.
    COLORREF before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = GetSysColor(elements[i]);
    ASSERT_TRUE(SetSysColors(3, elements, black));
    Pump(300);
    const struct {
        const char* name;
        COLORREF text;
    } shown[] = {{"RadioGroup1", RGB(255, 255, 255)},
                 {"RadioGroup1_0", RGB(255, 255, 255)},
                 {"RadioGroup3_5", RGB(255, 255, 255)},
                 {"Label3", RGB(255, 255, 255)},
                 {"Label1", red},
                 {"Label4", red}};
    for (const auto& s : shown) {
        const auto [text, back] = PaintColours(named[s.name]);
        EXPECT_EQ(text, s.text) << s.name;
        EXPECT_EQ(back, RGB(0, 0, 0)) << s.name << " stands on the black face";
    }
    ASSERT_TRUE(SetSysColors(3, elements, before));
    Pump(300);
    EXPECT_EQ(PaintColours(named["RadioGroup1_0"]).first, navy) << "the normal scheme again";
    EXPECT_EQ(PaintColours(named["Label3"]).first, blue);
    EXPECT_EQ(PaintColours(named["Label3"]).second, before[0]);
}

// At any DPI: the windows scale by the screen's text height against the design's (13),
// keep the design's proportions, and stand wholly on the screen. Prints one line per
// window for the DPI table of the Windows stage.
TEST_F(Designs, ScaleWithTheScreensTextAndStandWhollyOnIt) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT area{};
    // The work area leaves out the taskbar, so a window reaching under it counts as off the
    // screen.
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    const int textHeight = vcl::Backend().TextHeight(Form1->Font());
    const struct {
        vcl::TForm* form;
        int width, height; // the design's client area
    } windows[] = {{Form1, 577 - 8, 300 - 8 - 19}, {Form2, 321 - 8, 389 - 8 - 19}};
    for (const auto& w : windows) {
        HWND window = HandleOf(*w.form->FormPeer());
        RECT outer{}, client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        std::printf("DPI %d | text height %d | %s | client %ldx%ld | outer %ldx%ld at %ld,%ld\n",
                    dpi, textHeight, w.form->Name().c_str(), client.right, client.bottom,
                    outer.right - outer.left, outer.bottom - outer.top, outer.left, outer.top);
        // MulDiv rounds to the nearest whole number: at text height 16 the main form's 569 by 273
        // becomes 700 by 336.
        EXPECT_EQ(client.right, MulDiv(w.width, textHeight, 13)) << w.form->Name();
        EXPECT_EQ(client.bottom, MulDiv(w.height, textHeight, 13)) << w.form->Name();
        const double designed = static_cast<double>(w.width) / w.height;
        const double shown = static_cast<double>(client.right) / client.bottom;
        // Rounding each side shifts the ratio slightly, hence the one percent allowance; 700 by
        // 336 is off by about 0.04 percent.
        EXPECT_NEAR(shown / designed, 1.0, 0.01) << w.form->Name() << ": proportions";
        EXPECT_TRUE(outer.left >= area.left && outer.top >= area.top && outer.right <= area.right &&
                    outer.bottom <= area.bottom)
            << w.form->Name() << " stands outside the work area";
        // Every control where the design puts it, at the same scale.
        for (HWND child : Children(window)) {
            RECT r{};
            GetWindowRect(child, &r);
            // Turns screen coordinates into the form's client ones, treating the rectangle as its
            // two corner points.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                        r.bottom <= client.bottom)
                << NameOf(child) << " leaves " << w.form->Name() << "'s client area";
        }
    }
}

// A path of the build machine, seen through Wine's drive Z:.
std::wstring WindowsPath(const char* path) {
    // "/a/b.dfm" becomes "Z:\a\b.dfm", and "C:/x" becomes "C:\x" with no drive added. The leading
    // slash is tested before the loop, which would have turned it into a backslash.
    std::wstring out = Widen(path);
    if (!out.empty() && out[0] == L'/')
        out = L"Z:" + out;
    for (wchar_t& c : out)
        if (c == L'/')
            c = L'\\';
    return out;
}

std::string FileBytes(const std::string& path) {
    // Binary mode keeps line ends as they are, which the byte comparisons need. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(Narrow(WindowsPath(path.c_str())), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Steps on by one character, so overlapping matches count: "aa" is in "aaa" twice. An empty needle
// matches at every position and at the end, so an unreadable design file cannot pass as found once
// in a program that has been read.
std::size_t CountOf(const std::string& haystack, std::string_view needle) {
    std::size_t n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

std::string_view ResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name) {
    // Asks for the Russian copy by its language. The view returned points into the loaded module
    // without copying, so it must not be used after FreeLibrary.
    HRSRC found = FindResourceExW(module, type, name, MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found)};
}

TEST(ProgramResources, IconDesignsAndVersionAreWindowsResourcesInRussian) {
    const std::wstring path = WindowsPath(GLASGOW_EXE);
    // Loaded as a data file, the program is mapped for its resources and none of its code runs.
    HMODULE program = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << Narrow(path);

    EXPECT_FALSE(ResourceBytes(program, RT_GROUP_ICON, L"MAINICON").empty());
    // The icon is loaded without LR_SHARED, so the caller has to destroy it.
    HICON icon = static_cast<HICON>(LoadImageW(program, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    EXPECT_NE(icon, nullptr);
    if (icon)
        DestroyIcon(icon);

    // The designs the backend finds are the files, as the program's RCDATA.
    for (const char* name : {"TFORM1", "TFORM2"}) {
        const vcl::TResource* design = vcl::Backend().FindBuiltIn(name);
        // An ASSERT, because the next lines read through the pointer.
        ASSERT_NE(design, nullptr) << name;
        EXPECT_EQ(design->Name, name);
        EXPECT_EQ(ResourceBytes(program, RT_RCDATA, Widen(name).c_str()), design->Data) << name;
    }
    EXPECT_EQ(FileBytes(GLASGOW_SOURCE_DIR "/forms/Unit1.dfm"),
              vcl::Backend().FindBuiltIn("TFORM1")->Data);
    EXPECT_EQ(vcl::Backend().FindBuiltIn("TNOFORM"), nullptr);

    EXPECT_FALSE(ResourceBytes(program, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO)).empty());
    FreeLibrary(program);

    // As Explorer's properties and the installer name the program and its maker.
    std::vector<char> info(GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    const auto value = [&](const wchar_t* name) {
        void* text = nullptr;
        UINT length = 0;
        // The block's name is the language and code page in hexadecimal: 0419 is Russian and 04B0
        // is 1200, Unicode.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
        if (!VerQueryValueW(info.data(), query.c_str(), &text, &length) || length == 0)
            return std::wstring();
        // The length counts the closing null, which is dropped here; the test for zero above keeps
        // the subtraction from wrapping round.
        return std::wstring(static_cast<const wchar_t*>(text), length - 1);
    };
    EXPECT_EQ(value(L"ProductName"), L"Оценка глубины комы по шкале Глазго");
    EXPECT_EQ(value(L"FileDescription"), L"Оценка глубины комы по шкале Глазго");
    EXPECT_EQ(value(L"CompanyName"), L"Mirtelis");
    EXPECT_EQ(value(L"ProductVersion"), Widen(GLASGOW_VERSION));
    EXPECT_EQ(value(L"FileVersion"), Widen(GLASGOW_VERSION));
}

TEST(ProgramResources, EachDesignAndTheIconIsInTheProgramOnce) {
    const std::string program = FileBytes(GLASGOW_EXE);
    ASSERT_FALSE(program.empty());
    for (const char* design : {"/forms/Unit1.dfm", "/forms/Unit2.dfm"})
        EXPECT_EQ(CountOf(program, FileBytes(std::string(GLASGOW_SOURCE_DIR) + design)), 1u)
            << design;
    // An icon resource holds the file's image without the file's directory of images.
    const std::string ico = FileBytes(GLASGOW_SOURCE_DIR "/resources/mainicon.ico");
    // The file header takes 6 bytes and the first directory entry 16, so an image can start at
    // byte 22 at the earliest.
    ASSERT_GT(ico.size(), 22u);
    const auto word = [&](std::size_t at) {
        // Reads two bytes, low one first: 34 12 in hexadecimal gives 1234. The casts stop a byte
        // of 80 or more from being extended as a negative number and spoiling the result.
        return static_cast<unsigned char>(ico[at]) | static_cast<unsigned char>(ico[at + 1]) << 8;
    };
    // The last four bytes of the first entry, 18 to 21, hold the offset of its image; 16 00 00 00
    // in hexadecimal means 22. The search below takes everything from there to the end of the
    // file.
    const std::size_t offset = word(18) | static_cast<std::size_t>(word(20)) << 16;
    EXPECT_EQ(CountOf(program, std::string_view(ico).substr(offset)), 1u) << "the icon's image";
}

} // namespace
