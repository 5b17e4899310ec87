/*
 * Defines the colour, cursor, charset, border and scroll values the controls share. A colour holds
 * either its own channels or, with the top bit set, an index into the system's palette, which must
 * be resolved before the channel helpers mean anything.
 */
#pragma once

#include <cstdint>

namespace vcl {

// 0x00BBGGRR; values with the top bit set name a colour of the system's palette.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr bool IsSystemColor(TColor c) {
    return (c & clSystemColor) != 0;
}
// Red is the low byte: clNavy, 0x800000, gives red 0, green 0 and blue 128.
constexpr int RedOf(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crHandPoint = -21;

using TFontCharset = int;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset RUSSIAN_CHARSET = 204;

// Separate bits, so that a system menu with a maximize box is 5.
enum class TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned; // TBorderIcon bits

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

} // namespace vcl
