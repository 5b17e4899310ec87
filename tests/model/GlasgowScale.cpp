/*
 * Holds the scale as one table of groups and answers, from which the points, the totals and the
 * copied line are worked out; the verdict follows from the total. An answer is named by its place
 * in its group, starting at 0. Lookups of an answer go through At, so an index outside the group,
 * such as -1, throws instead of scoring.
 */
#include "model/GlasgowScale.h"

#include <stdexcept>
#include <vector>

namespace glasgow_model {

namespace {
struct Answer {
    const char* inLine; // as the copied line has it, in small letters
    int points;
};

struct Group {
    const char* inLine;
    std::vector<Answer> answers;
};

const Group Scale[GroupCount] = {
    {"Открывание глаз",
     {{"самостоятельно", 4}, {"по команде врача", 3}, {"в ответ на боль", 2}, {"отсутствует", 1}}},
    {"словесный контакт",
     {{"правильные ответы", 5},
      {"спутанность речи", 4},
      {"отдельные неп. слова", 3},
      {"нечленораздельные звуки", 2},
      {"отсутствие речи", 1}}},
    {"двигательная активность",
     {{"выполняет команды", 6},
      {"целенапр. действия", 5},
      {"реакция на боль", 4},
      {"декортикационная регидность", 3},
      {"децеребрационная регидность", 2},
      {"отсутствует", 1}}},
};

// Checks the answer but not the group, which must be from 0 to GroupCount - 1.
const Answer& At(int group, int answer) {
    const std::vector<Answer>& answers = Scale[group].answers;
    if (answer < 0 || answer >= static_cast<int>(answers.size()))
        throw std::out_of_range("the model has no answer " + std::to_string(answer) + " in group " +
                                std::to_string(group));
    return answers[static_cast<std::size_t>(answer)];
}
} // namespace

int AnswerCount(int group) {
    return static_cast<int>(Scale[group].answers.size());
}

int Points(int group, int answer) {
    return At(group, answer).points;
}

// Each group needs an answer, or At throws. Answers 1, 2, 0 give 3 + 3 + 6 = 12.
int Total(const std::array<int, GroupCount>& answers) {
    int total = 0;
    for (int g = 0; g < GroupCount; ++g)
        total += Points(g, answers[g]);
    return total;
}

// The bands meet without gaps, so each total from 3 to 15 has a verdict; others throw. 12 is the
// top of its band and 13 starts the next.
std::string Verdict(int total) {
    if (total == 15)
        return "Сознание ясное";
    if (total >= 13 && total <= 14)
        return "Оглушение";
    if (total >= 9 && total <= 12)
        return "Сопор, летальность 2%";
    if (total >= 4 && total <= 8)
        return "Кома, летальность 60%";
    if (total == 3)
        return "Смерть мозга, а это уже не лечиться!";
    throw std::out_of_range("no verdict for a total of " + std::to_string(total));
}

// "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по команде
// врача (3); словесный контакт: спутанность речи (4); двигательная активность: реакция на
// боль (4)." The verdict that ends in '!' takes no full stop.
std::string CopiedLine(const std::array<int, GroupCount>& answers) {
    const int total = Total(answers);
    const std::string verdict = Verdict(total);
    std::string line = std::string(ResultHeading) + " " + std::to_string(total) + ". " + verdict +
                       (verdict.back() == '!' ? "" : ".");
    // The points printed here come from the same table as the total, so they add up to it.
    for (int g = 0; g < GroupCount; ++g) {
        const Answer& a = At(g, answers[g]);
        line += std::string(g == 0 ? " " : "; ") + Scale[g].inLine + ": " + a.inLine + " (" +
                std::to_string(a.points) + ")";
    }
    return line + ".";
}

} // namespace glasgow_model
