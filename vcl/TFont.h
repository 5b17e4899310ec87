#pragma once

#include "vcl/Graphics.h"

#include <string>

namespace vcl {

enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A set of TFontStyle bits.
struct TFontStyles {
    unsigned Bits = 0;

    bool Contains(TFontStyle s) const { return (Bits & static_cast<unsigned>(s)) != 0; }
    TFontStyles& Include(TFontStyle s) {
        Bits |= static_cast<unsigned>(s);
        return *this;
    }
    bool operator==(const TFontStyles&) const = default;
};

// Height follows the designer: negative is the character height in pixels at
// 96 pixels per inch (-11 is 8 pt), so the font keeps its point size on any screen.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style;
    TFontCharset Charset = DEFAULT_CHARSET;

    double PointSize() const { return (Height < 0 ? -Height : Height) * 72.0 / 96.0; }
    bool operator==(const TFont&) const = default;
};

} // namespace vcl
