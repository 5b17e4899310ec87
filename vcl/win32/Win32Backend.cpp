#include "vcl/win32/Win32Backend.h"

#include "vcl/win32/Win32ButtonPeer.h"
#include "vcl/win32/Win32LabelPeer.h"
#include "vcl/win32/Win32MemoPeer.h"
#include "vcl/win32/Win32RadioGroupPeer.h"

#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

namespace vcl {

TBackend& Backend() {
    // Never destroyed: forms may still go after static destruction has begun.
    static TBackend* backend = new win32::Win32Backend;
    return *backend;
}

namespace win32 {

namespace {
// The keys the layer decides on; its codes are the system's virtual keys.
bool IsLayerKey(WPARAM key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE ||
           (key >= VK_LEFT && key <= VK_DOWN) || key == VK_INSERT ||
           (key <= 0xFFFF && IsCharKey(static_cast<Word>(key)));
}

// As it was when the key message was sent.
TShiftState KeyShift() {
    const std::pair<int, TShift> keys[] = {
        {VK_SHIFT, TShift::ssShift}, {VK_CONTROL, TShift::ssCtrl}, {VK_MENU, TShift::ssAlt}};
    TShiftState s = 0;
    for (const auto& [key, shift] : keys)
        if (GetKeyState(key) < 0)
            s |= static_cast<TShiftState>(shift);
    return s;
}

// What the program does with a message to one of its forms before the system does;
// true when that is all.
bool Preview(MSG& message) {
    HWND form = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!Win32Control::FromHandle(form))
        return false;
    if (message.message == WM_MOUSEMOVE && message.hwnd != form) {
        // The form hears of moves over its controls too, in its own coordinates.
        POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        MapWindowPoints(message.hwnd, form, &at, 1);
        SendMessageW(form, WM_MOUSEMOVE, message.wParam, MAKELPARAM(at.x, at.y));
        return false;
    }
    // Alt comes with WM_SYSKEYDOWN.
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (down && IsLayerKey(message.wParam))
        if (Win32Control* control = Win32Control::FromHandle(message.hwnd))
            if (control->ReportKey(static_cast<Word>(message.wParam), KeyShift()))
                return true;
    // No dialog manager: Tab and the access keys are the layer's, and a key it took makes
    // no character (TranslateMessage never sees it).
    return false;
}
} // namespace

void Win32Backend::Dispatch(MSG& message) {
    if (!Preview(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    RethrowDeferred();
}

void Win32Backend::Initialize() {
    Win32FormPeer::AddWindowClass();
}

void Win32Backend::Shutdown() {
    Win32FormPeer::RemoveWindowClass();
}

void Win32Backend::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Dispatch(message);
}

void Win32Backend::Quit() {
    PostQuitMessage(0);
}

void Win32Backend::ShowError(const std::string& title, const std::string& message) {
    MessageBoxW(GetActiveWindow(), Widen(message).c_str(), Widen(title).c_str(),
                MB_OK | MB_ICONERROR);
}

std::string Win32Backend::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

int Win32Backend::TextHeight(const TFont& font) const {
    HFONT handle = CreateFontFor(font);
    const int height = static_cast<int>(TextSize(handle, L"").cy);
    DeleteObject(handle);
    return height;
}

TSize Win32Backend::TextExtent(const TFont& font, std::string_view text) const {
    HFONT handle = CreateFontFor(font);
    const SIZE size = TextSize(handle, Widen(text));
    DeleteObject(handle);
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

// What the face the mapper gave has no glyph for. GetFontUnicodeRanges would not do:
// under Wine it reports no character at all for a bitmap (.fon) face, even one that shows
// them. A check that cannot be made reports nothing, rather than end a program that may
// well show its texts.
std::string Win32Backend::MissingCharacters(const TFont& font, std::string_view text) const {
    const std::wstring wide = Widen(text);
    if (wide.empty())
        return {};
    std::vector<WORD> glyphs(wide.size());
    HFONT handle = CreateFontFor(font);
    HDC screen = MeasuringDC();
    HGDIOBJ previous = SelectObject(screen, handle);
    const DWORD found = GetGlyphIndicesW(screen, wide.c_str(), static_cast<int>(wide.size()),
                                         glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    DeleteObject(handle);
    std::wstring missing;
    if (found == GDI_ERROR)
        return {};
    for (std::size_t i = 0; i < wide.size(); ++i)
        if (glyphs[i] == 0xFFFF && !iswspace(wide[i]) && !iswcntrl(wide[i]) &&
            missing.find(wide[i]) == std::wstring::npos)
            missing += wide[i];
    return Narrow(missing);
}

TRect Win32Backend::WorkArea() const {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return {};
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

TColor Win32Backend::ColorToRGB(TColor color) const {
    return static_cast<TColor>(ToColorRef(color)); // both 0x00BBGGRR
}

bool Win32Backend::HighContrast() const {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

// The program's RCDATA, which the system keeps mapped for as long as it runs.
const TResource* Win32Backend::FindBuiltIn(std::string_view name) const {
    if (auto known = builtIn_.find(name); known != builtIn_.end())
        return &known->second;
    HMODULE program = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(program, Widen(name).c_str(), RT_RCDATA);
    const void* data = found ? LockResource(LoadResource(program, found)) : nullptr;
    if (!data)
        return nullptr;
    const auto entry = builtIn_.try_emplace(std::string(name)).first;
    entry->second = {
        entry->first, "RCDATA", {static_cast<const char*>(data), SizeofResource(program, found)}};
    return &entry->second;
}

namespace {
// Another program (Wine's own, keeping the X selection in step) may hold the clipboard
// open for a moment.
bool OpenClipboardSoon(HWND owner) {
    for (int tries = 0; tries < 50; ++tries) {
        if (OpenClipboard(owner))
            return true;
        Sleep(2);
    }
    return false;
}
} // namespace

// CF_UNICODETEXT, which the system keeps after the program ends. The clipboard is opened
// for the active window: with no window, the system would refuse the data.
void Win32Backend::SetClipboardText(std::string_view text) {
    const std::wstring wide = Widen(text);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!data)
        return;
    void* to = GlobalLock(data);
    if (!to) {
        GlobalFree(data);
        return;
    }
    std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, static_cast<wchar_t*>(to));
    GlobalUnlock(data);
    if (OpenClipboardSoon(GetActiveWindow())) {
        EmptyClipboard();
        if (SetClipboardData(CF_UNICODETEXT, data))
            data = nullptr; // the system's now
        CloseClipboard();
    }
    if (data)
        GlobalFree(data);
}

std::unique_ptr<TFormPeer> Win32Backend::CreateForm(TFormPeer* owner) {
    return std::make_unique<Win32FormPeer>(static_cast<Win32FormPeer*>(owner));
}

std::unique_ptr<TLabelPeer> Win32Backend::CreateLabel(TFormPeer& parent) {
    return std::make_unique<Win32LabelPeer>(static_cast<Win32FormPeer&>(parent));
}

std::unique_ptr<TButtonPeer> Win32Backend::CreateButton(TFormPeer& parent) {
    return std::make_unique<Win32ButtonPeer>(static_cast<Win32FormPeer&>(parent));
}

std::unique_ptr<TRadioGroupPeer> Win32Backend::CreateRadioGroup(TFormPeer& parent) {
    return std::make_unique<Win32RadioGroupPeer>(static_cast<Win32FormPeer&>(parent));
}

std::unique_ptr<TMemoPeer> Win32Backend::CreateMemo(TFormPeer& parent) {
    return std::make_unique<Win32MemoPeer>(static_cast<Win32FormPeer&>(parent));
}

} // namespace win32
} // namespace vcl
