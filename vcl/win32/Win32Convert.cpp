#include "vcl/win32/Win32Convert.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vcl::win32 {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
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

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color))
        return GetSysColor(static_cast<int>(color & 0xFF));
    return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

TBrushHandle::TBrushHandle(TColor color) : color_(ToColorRef(color)) {
    if (IsSystemColor(color))
        brush_ = GetSysColorBrush(static_cast<int>(color & 0xFF));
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
        brush_ = std::exchange(other.brush_, nullptr);
        color_ = other.color_;
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

int ScaledFontHeight(int height) {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return MulDiv(height, dpi, 96);
}

HFONT CreateFontFor(const TFont& font) {
    const std::wstring face = Widen(font.Name);
    return CreateFontW(ScaledFontHeight(font.Height), 0, 0, 0,
                       font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL,
                       font.Style.Contains(TFontStyle::fsItalic),
                       font.Style.Contains(TFontStyle::fsUnderline),
                       font.Style.Contains(TFontStyle::fsStrikeOut),
                       static_cast<DWORD>(font.Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

int FontTextHeight(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

HCURSOR CursorFor(TCursor cursor) {
    return LoadCursorW(nullptr, cursor == crHandPoint ? IDC_HAND : IDC_ARROW);
}

HICON CreateIconFrom(const TIconImage& image, int width, int height) {
    if (image.Width <= 0 || image.Height <= 0 || width <= 0 || height <= 0 ||
        image.Pixels.size() < static_cast<std::size_t>(image.Width) * image.Height)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first, as the image
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color)
        return nullptr;
    // 0xAARRGGBB in memory is the B, G, R, A order of a 32-bit DIB.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = x * image.Width / width;
            const int sy = y * image.Height / height;
            out[y * width + x] = image.Pixels[static_cast<std::size_t>(sy * image.Width + sx)];
        }
    // An all-zero mask: the alpha channel alone says what shows.
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>((width + 15) / 16 * 2 * height), 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, zeros.data());
    ICONINFO icon{TRUE, 0, 0, mask, color};
    HICON result = CreateIconIndirect(&icon);
    DeleteObject(mask);
    DeleteObject(color);
    return result;
}

std::wstring LiteralAmpersands(std::wstring text) {
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 2))
        text.insert(at, 1, L'&');
    return text;
}

} // namespace vcl::win32
