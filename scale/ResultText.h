#pragma once

#include <span>
#include <string>
#include <string_view>

// One answered group as the assessment window shows it.
struct TAnsweredGroup {
    std::string Heading; // the group's caption: "ОТКРЫВАНИЕ ГЛАЗ"
    std::string Answer;  // the chosen answer's text
    int Points;
};

// A result as one line of plain text for the patient's record: the heading, total and
// verdict as shown, each closed by a full stop unless it ends in one already (or in
// '!' or '?'), then each group, in the window's order, as "heading: answer (points)",
// parted by "; " and closed by a full stop. The groups' headings and answers are in
// lower case but for the first letter of the first heading:
// "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по команде
// врача (3); словесный контакт: спутанность речи (4); двигательная активность: реакция
// на боль (4)."
std::string ResultLine(std::string_view heading, std::string_view total, std::string_view verdict,
                       std::span<const TAnsweredGroup> groups);
