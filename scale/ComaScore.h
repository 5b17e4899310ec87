#pragma once

#include "scale/AnswerGroup.h"

#include <span>
#include <string_view>

// A band of totals, both ends inclusive, and its verdict.
struct TComaBand {
    int Low;
    int High;
    std::string_view Text;
};

// Best band first; the bands cover 3..15 without overlap.
extern const std::span<const TComaBand> ComaBands;

constexpr int MinComaScore = 3;
constexpr int MaxComaScore = 15;

// These throw std::out_of_range for an index that names no answer (-1 included)
// or a total outside 3..15: a score is never made up.
int ChoicePoints(const TAnswerGroup& group, int index);
int ComaScore(int eyeIndex, int verbalIndex, int motorIndex);
std::string_view ComaBandText(int total);
