#pragma once

#include <span>
#include <string_view>

// One question of the scale: its heading and its answers, best first.
// An answer scores the number of answers in the group minus its index.
struct TAnswerGroup {
    std::string_view Heading;
    std::span<const std::string_view> Answers;

    int Count() const { return static_cast<int>(Answers.size()); }
};

extern const TAnswerGroup EyeOpening;
extern const TAnswerGroup VerbalContact;
extern const TAnswerGroup MotorActivity;
