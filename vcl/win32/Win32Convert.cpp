/*
 * Turns the library's own values into what Win32 calls take: UTF-8 into UTF-16 and back, colours
 * into COLORREFs and brushes, fonts and cursors into handles, captions into text with '&' marks.
 * The functions keep no state between calls. The brush holder alone keeps a handle, and remembers
 * whether it has to delete it.
 */
#include "vcl/win32/Win32Convert.h"

#include <utility>

namespace vcl::win32 {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only measures. With the length passed explicitly the view needs no
    // terminator, and n counts none.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    return out;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

// The low byte of a system colour is its GetSysColor index, looked up anew at each call.
COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color))
        return GetSysColor(static_cast<int>(color & 0xFF));
    return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

TBrushHandle::TBrushHandle(TColor color) : color_(ToColorRef(color)) {
    if (IsSystemColor(color))
        brush_ = GetSysColorBrush(static_cast<int>(color & 0xFF));
    // A plain colour gets here with no brush, as does a system index Windows has no brush for.
    // Only a brush created here is owned; the system's must not be deleted.
    if (!brush_) {
        brush_ = CreateSolidBrush(color_);
        owned_ = true;
    }
}

TBrushHandle::~TBrushHandle() {
    if (owned_)
        DeleteObject(brush_);
}

TBrushHandle& TBrushHandle::operator=(TBrushHandle&& other) noexcept {
    if (this != &other) {
        if (owned_)
            DeleteObject(brush_);
        // The source is left with no brush and no ownership, so its destructor deletes nothing.
        brush_ = std::exchange(other.brush_, nullptr);
        color_ = other.color_;
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

HFONT CreateFontFor(const TFont& font) {
    // The design's height is pixels at 96 dpi; the screen may have more.
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    ReleaseDC(nullptr, screen);
    const std::wstring face = Widen(font.Name);
    // Scaling keeps the sign: -12 at 144 dpi gives -18, which Windows takes as character height, a
    // positive value as cell height.
    return CreateFontW(MulDiv(font.Height, dpi, 96), 0, 0, 0,
                       font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL,
                       font.Style.Contains(TFontStyle::fsItalic),
                       font.Style.Contains(TFontStyle::fsUnderline),
                       font.Style.Contains(TFontStyle::fsStrikeOut),
                       static_cast<DWORD>(font.Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

SIZE TextSize(HFONT font, std::wstring_view text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    // The height comes from the font's metrics, so an empty text still measures a full line.
    return {size.cx, metrics.tmHeight};
}

HCURSOR CursorFor(TCursor cursor) {
    return LoadCursorW(nullptr, cursor == crHandPoint ? IDC_HAND : IDC_ARROW);
}

std::wstring LiteralAmpersands(std::wstring text) {
    // Going on at + 2 skips the pair just made: "a&b" becomes "a&&b" and the search resumes at
    // 'b'.
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 2))
        text.insert(at, 1, L'&');
    return text;
}

std::wstring WithAccessKey(const TShownCaption& caption) {
    const std::string_view text = caption.Text;
    if (caption.AccessKey < 0)
        return LiteralAmpersands(Widen(text));
    // The access key is a byte offset into the UTF-8 text, so the cut comes before widening. "Save
    // & Exit" with 7 gives "Save && &Exit".
    const auto at = static_cast<std::size_t>(caption.AccessKey);
    return LiteralAmpersands(Widen(text.substr(0, at))) + L'&' +
           LiteralAmpersands(Widen(text.substr(at)));
}

} // namespace vcl::win32
