#pragma once

#include "vcl/AccessKey.h"
#include "vcl/Graphics.h"
#include "vcl/TFont.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace vcl::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

COLORREF ToColorRef(TColor color);

// A solid brush of a TColor; the system's own brush for a system colour.
class TBrushHandle {
public:
    explicit TBrushHandle(TColor color);
    ~TBrushHandle();
    TBrushHandle(const TBrushHandle&) = delete;
    TBrushHandle& operator=(const TBrushHandle&) = delete;
    TBrushHandle& operator=(TBrushHandle&& other) noexcept;

    HBRUSH Get() const { return brush_; }
    COLORREF Color() const { return color_; }

private:
    HBRUSH brush_ = nullptr;
    COLORREF color_ = 0;
    bool owned_ = false;
};

// A memory device context like the screen's, kept for the program's life, for measuring
// fonts and texts: asking the screen for its own each time costs a trip to the window
// server.
HDC MeasuringDC();
// The caller owns the font.
HFONT CreateFontFor(const TFont& font);
// The text's width in the font, and the font's cell height (tmHeight).
SIZE TextSize(HFONT font, std::wstring_view text);

HCURSOR CursorFor(TCursor cursor);

// A Windows caption shows '&' as an underline under the next letter: doubled, it stays a
// character.
std::wstring LiteralAmpersands(std::wstring text);
// A caption as the system's buttons and statics draw it: '&' before the access key,
// every literal '&' doubled.
std::wstring WithAccessKey(const TShownCaption& caption);

} // namespace vcl::win32
