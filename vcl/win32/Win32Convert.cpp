/*
 * Turns the layer's values into the system's: UTF-8 into UTF-16 and back, colours into COLORREFs
 * and brushes, fonts into HFONTs, captions into text with access-key marks. Fonts are sized and
 * text is measured on one shared memory DC, so each function that selects a font there puts the
 * previous one back. The caller owns a font from CreateFontFor and must delete it.
 */
#include "vcl/win32/Win32Convert.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vcl::win32 {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call counts, the second converts. As the length is passed, the count includes no
    // terminator. Empty text has returned earlier, since a length of 0 is an error to this call.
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
    // The low byte of a system colour is its index, looked up at each call so that the answer
    // follows the current scheme.
    if (IsSystemColor(color))
        return GetSysColor(static_cast<int>(color & 0xFF));
    return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

TBrushHandle::TBrushHandle(TColor color) : color_(ToColorRef(color)) {
    // A system brush belongs to the system and must not be deleted, so owned_ stays false. A solid
    // brush, also the fallback when the system has none, is this object's to delete.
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
        // The source is left with no brush and no ownership, so its destructor does not delete the
        // one taken here.
        brush_ = std::exchange(other.brush_, nullptr);
        color_ = other.color_;
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

HDC MeasuringDC() {
    // Made on first use and kept for the rest of the run.
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

namespace {
int CALLBACK AddStrike(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD type, LPARAM strikes) {
    // Outline fonts have no strikes to collect; returning 1 goes on with the enumeration.
    if (type & RASTER_FONTTYPE)
        reinterpret_cast<std::vector<LONG>*>(strikes)->push_back(metrics->tmHeight);
    return 1;
}

// Asked for beyond its strikes, a bitmap face is stretched by a whole factor, and Wine
// then draws its glyphs at the strike's size but advances them at the stretched one: at
// 192 DPI the total's "11" stood as "1 1". Such a face is taken at its largest strike
// that is not taller, which is drawn as it is measured. A face of strikes alone (Wine's
// "MS Sans Serif" has 13, 16 and 20 pixels) then grows no further.
HFONT Unstretched(HFONT font, LOGFONTW logical) {
    HDC screen = MeasuringDC();
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    std::vector<LONG> strikes;
    if (!(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE))) {
        LOGFONTW face{};
        face.lfCharSet = metrics.tmCharSet;
        GetTextFaceW(screen, LF_FACESIZE, face.lfFaceName);
        EnumFontFamiliesExW(screen, &face, AddStrike, reinterpret_cast<LPARAM>(&strikes), 0);
    }
    // Before any DeleteObject below: a font must not be deleted while selected into a DC.
    SelectObject(screen, previous);
    LONG below = 0;
    for (const LONG height : strikes) {
        if (height == metrics.tmHeight)
            return font;
        if (height < metrics.tmHeight)
            below = std::max(below, height);
    }
    if (below == 0)
        return font;
    DeleteObject(font);
    logical.lfHeight = below; // positive: the cell's height
    return CreateFontIndirectW(&logical);
}
} // namespace

HFONT CreateFontFor(const TFont& font) {
    // The design's height is pixels at 96 dpi; the screen may have more.
    HDC screen = MeasuringDC();
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    LOGFONTW logical{};
    // MulDiv keeps the sign, by which GDI tells a character height (negative) from a cell height
    // (positive): -11 at 192 dpi becomes -22.
    logical.lfHeight = MulDiv(font.Height, dpi, 96);
    logical.lfWeight = font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = font.Style.Contains(TFontStyle::fsItalic);
    logical.lfUnderline = font.Style.Contains(TFontStyle::fsUnderline);
    logical.lfStrikeOut = font.Style.Contains(TFontStyle::fsStrikeOut);
    logical.lfCharSet = static_cast<BYTE>(font.Charset);
    logical.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logical.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logical.lfQuality = DEFAULT_QUALITY;
    logical.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // Cut to leave room for the terminator, which the zeroed structure already holds.
    const std::wstring face = Widen(font.Name).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), logical.lfFaceName);
    return Unstretched(CreateFontIndirectW(&logical), logical);
}

SIZE TextSize(HFONT font, std::wstring_view text) {
    HDC screen = MeasuringDC();
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    // The height is the font's, not the text's, so empty text still measures one line high;
    // TextHeight relies on this.
    return {size.cx, metrics.tmHeight};
}

HCURSOR CursorFor(TCursor cursor) {
    return LoadCursorW(nullptr, cursor == crHandPoint ? IDC_HAND : IDC_ARROW);
}

std::wstring LiteralAmpersands(std::wstring text) {
    // The search resumes after both ampersands, or it would double the new one without end: "A&B"
    // becomes "A&&B", searched on from index 3.
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 2))
        text.insert(at, 1, L'&');
    return text;
}

std::wstring WithAccessKey(const TShownCaption& caption) {
    const std::string_view text = caption.Text;
    if (caption.AccessKey < 0)
        return LiteralAmpersands(Widen(text));
    // A byte offset into the UTF-8 text, so the split comes before widening; it must not exceed
    // the text's length, or substr throws. "Save & Exit" with key 7 gives "Save && &Exit": the
    // text's own ampersand is doubled, the mark before E stays single.
    const auto at = static_cast<std::size_t>(caption.AccessKey);
    return LiteralAmpersands(Widen(text.substr(0, at))) + L'&' +
           LiteralAmpersands(Widen(text.substr(at)));
}

} // namespace vcl::win32
