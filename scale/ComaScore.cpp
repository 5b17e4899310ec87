/*
 * Turns three answer indexes into a total, and a total into its verdict by searching the bands;
 * input out of range throws instead of giving a default.
 */
#include "scale/ComaScore.h"

#include <stdexcept>
#include <string>

namespace {
constexpr TComaBand Bands[] = {
    {15, 15, "Сознание ясное"},
    {13, 14, "Оглушение"},
    {9, 12, "Сопор, летальность 2%"},
    {4, 8, "Кома, летальность 60%"},
    {3, 3, "Смерть мозга, а это уже не лечиться!"},
};
} // namespace

const std::span<const TComaBand> ComaBands{Bands};

int ChoicePoints(const TAnswerGroup& group, int index) {
    if (index < 0 || index >= group.Count())
        throw std::out_of_range("no answer " + std::to_string(index) + " in group \"" +
                                std::string(group.Heading) + "\"");
    // In a group of 4, index 1 scores 3 and the last answer scores 1, never 0.
    return group.Count() - index;
}

int ComaScore(int eyeIndex, int verbalIndex, int motorIndex) {
    return ChoicePoints(EyeOpening, eyeIndex) + ChoicePoints(VerbalContact, verbalIndex) +
           ChoicePoints(MotorActivity, motorIndex);
}

std::string_view ComaBandText(int total) {
    // A total of 11 fails 15..15 and 13..14, then matches 9..12.
    for (const TComaBand& band : ComaBands)
        if (total >= band.Low && total <= band.High)
            return band.Text;
    throw std::out_of_range("no verdict for a total of " + std::to_string(total));
}
