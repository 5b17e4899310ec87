#pragma once

// The published Glasgow Coma Scale, written out here and nowhere else in the model, so that
// a fault in the program's scoring or in its copied line shows against it.

#include "model/UserEvent.h"

#include <array>
#include <string>

namespace glasgow_model {

inline constexpr const char* ResultHeading = "Оценка по шкале Глазго равна";

// The answers a group has, best first.
int AnswerCount(int group);
int Points(int group, int answer);
int Total(const std::array<int, GroupCount>& answers);
// The verdict of the band a total from 3 to 15 falls in.
std::string Verdict(int total);
// What Ctrl+C puts on the clipboard for these answers, evaluated.
std::string CopiedLine(const std::array<int, GroupCount>& answers);

} // namespace glasgow_model
