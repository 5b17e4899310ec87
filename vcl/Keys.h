#pragma once

#include "vcl/TObject.h"

#include <cstdint>
#include <functional>

namespace vcl {

// A key as the layer sees it: the virtual-key code of the platform it follows.
using Word = std::uint16_t;

constexpr Word vkTab = 0x09;
constexpr Word vkReturn = 0x0D;
constexpr Word vkEscape = 0x1B;
constexpr Word vkSpace = 0x20;
constexpr Word vkLeft = 0x25;
constexpr Word vkUp = 0x26;
constexpr Word vkRight = 0x27;
constexpr Word vkDown = 0x28;
constexpr Word vkInsert = 0x2D;
// The digits and the letters are their upper-case characters: '0'..'9', 'A'..'Z'.
constexpr Word vk0 = '0';
constexpr Word vk9 = '9';
constexpr Word vkA = 'A';
constexpr Word vkC = 'C';
constexpr Word vkZ = 'Z';

constexpr bool IsArrowKey(Word key) {
    return key >= vkLeft && key <= vkDown;
}
constexpr bool IsCharKey(Word key) {
    return (key >= vk0 && key <= vk9) || (key >= vkA && key <= vkZ);
}
constexpr bool HasShift(TShiftState state, TShift shift) {
    return (state & static_cast<TShiftState>(shift)) != 0;
}

// A key went down. Setting Key to 0 keeps it from going further.
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

} // namespace vcl
