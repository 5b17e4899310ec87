/*
 * Checks the coma scale two ways: the numbers behind an assessment and the sentence built from
 * them. An answer is a zero-based index into its group, with index 0 the best answer, so three
 * indices go through ComaScore to a total and the total through ComaBandText to a verdict.
 * Expected points and verdicts are literals kept apart from the production tables, so an error
 * there cannot hide by appearing on both sides. The ResultText tests then feed headings, answers,
 * points and verdict into ResultLine and compare the finished text.
 */
#include "scale/ComaScore.h"
#include "scale/ResultText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The published points, written out per answer rather than derived.
constexpr int EyePoints[] = {4, 3, 2, 1};
// Points fall as the index rises: verbal index 0 gives 5 and index 4 gives 1.
constexpr int VerbalPoints[] = {5, 4, 3, 2, 1};
constexpr int MotorPoints[] = {6, 5, 4, 3, 2, 1};

// The verdict for each total 0..15, by hand.
const char* const Verdicts[] = {
    nullptr,
    nullptr,
    nullptr,
    "Смерть мозга, а это уже не лечиться!",
    "Кома, летальность 60%",
    "Кома, летальность 60%",
    "Кома, летальность 60%",
    "Кома, летальность 60%",
    "Кома, летальность 60%",
    "Сопор, летальность 2%",
    "Сопор, летальность 2%",
    "Сопор, летальность 2%",
    "Сопор, летальность 2%",
    "Оглушение",
    "Оглушение",
    "Сознание ясное",
};

// Sweeps the whole input space. The lowest sum is 1 + 1 + 1 = 3, so the null entries 0..2 of
// Verdicts are not reached.
TEST(Scale, EveryCombinationScoresThePublishedPointsAndBand) {
    int combinations = 0;
    for (int eye = 0; eye < 4; ++eye)
        for (int verbal = 0; verbal < 5; ++verbal)
            for (int motor = 0; motor < 6; ++motor) {
                const int expected = EyePoints[eye] + VerbalPoints[verbal] + MotorPoints[motor];
                const int total = ComaScore(eye, verbal, motor);
                // ASSERT leaves the test at the first mismatch, so one wrong table entry does not
                // report itself once per combination.
                ASSERT_EQ(total, expected) << eye << "," << verbal << "," << motor;
                ASSERT_EQ(std::string(ComaBandText(total)), Verdicts[expected]) << total;
                ++combinations;
            }
    // Shows that the sweep ran to its end: 120 combinations.
    EXPECT_EQ(combinations, 4 * 5 * 6);
}

TEST(Scale, GroupsCarryTheirHeadingsAndAnswersInScreenOrder) {
    EXPECT_EQ(EyeOpening.Heading, "ОТКРЫВАНИЕ ГЛАЗ");
    EXPECT_EQ(VerbalContact.Heading, "СЛОВЕСНЫЙ КОНТАКТ");
    EXPECT_EQ(MotorActivity.Heading, "ДВИГАТЕЛЬНАЯ АКТИВНОСТЬ");
    // Copying the answers into vectors lets one comparison check their number, order and text
    // together. The order matters because an answer's position decides its points.
    const std::vector<std::string_view> eye(EyeOpening.Answers.begin(), EyeOpening.Answers.end());
    const std::vector<std::string_view> verbal(VerbalContact.Answers.begin(),
                                               VerbalContact.Answers.end());
    const std::vector<std::string_view> motor(MotorActivity.Answers.begin(),
                                              MotorActivity.Answers.end());
    EXPECT_EQ(eye, (std::vector<std::string_view>{"Самостоятельно", "По команде врача",
                                                  "В ответ на боль", "Отсутствует"}));
    EXPECT_EQ(verbal, (std::vector<std::string_view>{
                          "Правильные ответы", "Спутанность речи", "Отдельные неп. слова",
                          "Нечленораздельные звуки", "Отсутствие речи"}));
    EXPECT_EQ(motor,
              (std::vector<std::string_view>{"Выполняет команды", "Целенапр. действия",
                                             "Реакция на боль", "Декортикационная регидность",
                                             "Децеребрационная регидность", "Отсутствует"}));
}

// Points belong to a group and an index, not to the wording: eye index 3 gives 4 - 3 = 1 and motor
// index 5 gives 6 - 5 = 1.
TEST(Scale, SameTextScoresByItsOwnGroup) {
    // "Отсутствует" ends both the eye and the motor group: 1 point in each.
    EXPECT_EQ(EyeOpening.Answers[3], MotorActivity.Answers[5]);
    EXPECT_EQ(ChoicePoints(EyeOpening, 3), 1);
    EXPECT_EQ(ChoicePoints(MotorActivity, 5), 1);
}

// The totals can be followed by hand: {2, 2, 2} is 2 + 3 + 4 = 9, the lowest total of its band,
// and {0, 4, 5} is 4 + 1 + 1 = 6.
TEST(Scale, NamedCasesFromTheBedside) {
    struct Case {
        int eye, verbal, motor, total;
        const char* verdict;
    } cases[] = {
        {0, 0, 0, 15, "Сознание ясное"},
        {3, 4, 5, 3, "Смерть мозга, а это уже не лечиться!"},
        {2, 2, 2, 9, "Сопор, летальность 2%"},
        {0, 4, 5, 6, "Кома, летальность 60%"},
        {1, 1, 2, 11, "Сопор, летальность 2%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComaScore(c.eye, c.verbal, c.motor), c.total);
        EXPECT_EQ(std::string(ComaBandText(c.total)), c.verdict);
    }
}

// Counts the bands that hold a total, both ends included. A count of 0 would be a gap between
// bands and 2 an overlap.
TEST(Scale, BandsCoverThreeToFifteenOnceEach) {
    for (int total = MinComaScore; total <= MaxComaScore; ++total) {
        int holders = 0;
        for (const TComaBand& band : ComaBands)
            holders += total >= band.Low && total <= band.High;
        EXPECT_EQ(holders, 1) << total;
    }
}

TEST(Scale, InvalidInputIsRefusedNotScored) {
    // The indices sit just outside both ends of each group: a group of four answers accepts 0..3,
    // so -1 and 4 must throw. The last entry is far below the range.
    struct Case {
        const TAnswerGroup* group;
        int index;
    } indices[] = {{&EyeOpening, -1},     {&EyeOpening, 4},     {&VerbalContact, -1},
                   {&VerbalContact, 5},   {&MotorActivity, -1}, {&MotorActivity, 6},
                   {&MotorActivity, -100}};
    for (const Case& c : indices)
        EXPECT_THROW(ChoicePoints(*c.group, c.index), std::out_of_range) << c.index;
    // One position at a time is bad while the other two are valid, so each argument has to be
    // checked for itself.
    EXPECT_THROW(ComaScore(-1, 0, 0), std::out_of_range);
    EXPECT_THROW(ComaScore(0, -1, 0), std::out_of_range);
    EXPECT_THROW(ComaScore(0, 0, -1), std::out_of_range);
    // 2 and 16 are the nearest neighbours of the valid totals 3..15.
    for (int total : {-1, 0, 2, 16, 100})
        EXPECT_THROW(ComaBandText(total), std::out_of_range) << total;
}

} // namespace

// The line Ctrl+C copies, written out in full for three assessments.
TEST(ResultText, TheLineForThePatientsRecord) {
    // Verdicts come without a full stop, and the line adds one, except after the verdict that
    // already ends in an exclamation mark. The first heading keeps its capital because it opens a
    // sentence; later headings and the answers are in small letters.
    const struct Case {
        int eye, verbal, motor;
        const char* line;
    } cases[] = {
        {3, 4, 5,
         "Оценка по шкале Глазго равна 3. Смерть мозга, а это уже не лечиться! Открывание "
         "глаз: отсутствует (1); словесный контакт: отсутствие речи (1); двигательная "
         "активность: отсутствует (1)."},
        {1, 1, 2,
         "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по "
         "команде врача (3); словесный контакт: спутанность речи (4); двигательная "
         "активность: реакция на боль (4)."},
        {0, 0, 0,
         "Оценка по шкале Глазго равна 15. Сознание ясное. Открывание глаз: самостоятельно "
         "(4); словесный контакт: правильные ответы (5); двигательная активность: выполняет "
         "команды (6)."},
        {2, 2, 1,
         "Оценка по шкале Глазго равна 10. Сопор, летальность 2%. Открывание глаз: в ответ "
         "на боль (2); словесный контакт: отдельные неп. слова (3); двигательная активность: "
         "целенапр. действия (5)."},
    };
    // The same order as in the answers array below, since g indexes both.
    const TAnswerGroup* groups[] = {&EyeOpening, &VerbalContact, &MotorActivity};
    for (const Case& c : cases) {
        const int answers[] = {c.eye, c.verbal, c.motor};
        std::vector<TAnsweredGroup> answered;
        for (int g = 0; g < 3; ++g)
            answered.push_back(
                {std::string(groups[g]->Heading),
                 std::string(groups[g]->Answers[static_cast<std::size_t>(answers[g])]),
                 ChoicePoints(*groups[g], answers[g])});
        const int total = ComaScore(c.eye, c.verbal, c.motor);
        EXPECT_EQ(ResultLine("Оценка по шкале Глазго равна", std::to_string(total),
                             ComaBandText(total), answered),
                  c.line);
    }
}

// In Unicode Ё lies outside the run А..Я, so a plain range shift would miss it; both the heading
// and the answer contain it. The leading А stays a capital, while small letters, digits and
// punctuation pass unchanged.
TEST(ResultText, OnlyCapitalsBecomeSmallAndEveryLetterOfTheAlphabetDoes) {
    const std::vector<TAnsweredGroup> one{
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ABCXYZ", "ЁЛКА, ёлка; Z-1 (x)", 2}};
    // The verdict passed here already ends in a full stop, which must not be doubled. The total 7
    // is printed as given, although the single group holds 2 points.
    EXPECT_EQ(ResultLine("Итог", "7", "Вердикт.", one),
              "Итог 7. Вердикт. Абвгдеёжзийклмнопрстуфхцчшщъыьэюя abcxyz: ёлка, ёлка; z-1 "
              "(x) (2).");
}
