/*
 * Holds the answer texts of the three questions; position alone decides the points, so reordering,
 * adding or removing an entry changes the scores. With 4, 5 and 6 answers, totals run from 3 to
 * 15.
 */
#include "scale/AnswerGroup.h"

namespace {
constexpr std::string_view EyeAnswers[] = {
    "Самостоятельно",
    "По команде врача",
    "В ответ на боль",
    "Отсутствует",
};
constexpr std::string_view VerbalAnswers[] = {
    "Правильные ответы",       "Спутанность речи", "Отдельные неп. слова",
    "Нечленораздельные звуки", "Отсутствие речи",
};
constexpr std::string_view MotorAnswers[] = {
    "Выполняет команды",           "Целенапр. действия",          "Реакция на боль",
    "Декортикационная регидность", "Децеребрационная регидность", "Отсутствует",
};
} // namespace

// The groups only view the arrays above, whose static storage keeps the views valid.
const TAnswerGroup EyeOpening{"ОТКРЫВАНИЕ ГЛАЗ", EyeAnswers};
const TAnswerGroup VerbalContact{"СЛОВЕСНЫЙ КОНТАКТ", VerbalAnswers};
const TAnswerGroup MotorActivity{"ДВИГАТЕЛЬНАЯ АКТИВНОСТЬ", MotorAnswers};
