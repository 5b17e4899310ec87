// The explorer's oracle on its own: the copied line it expects and the tab order it reads
// from a design.

#include "model/DesignTabOrder.h"
#include "model/GlasgowScale.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using glasgow_model::CopiedLine;
using glasgow_model::DesignTabOrder;

// Answers go in by index from the top of each group, and the line gives their scores: {1, 1, 2}
// reads (3), (4) and (4), which add up to the 11 at its start.
TEST(Model, TheCopiedLineIsTheResultsAsThePatientsRecordTakesIt) {
    // The typical assessment, and the band whose verdict ends in '!'.
    EXPECT_EQ(CopiedLine({1, 1, 2}),
              "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по "
              "команде врача (3); словесный контакт: спутанность речи (4); двигательная "
              "активность: реакция на боль (4).");
    // The last answer of each group scores 1, so the sum is 3, the lowest here. The verdict's own
    // '!' ends its sentence, with no full stop after it.
    EXPECT_EQ(CopiedLine({3, 4, 5}),
              "Оценка по шкале Глазго равна 3. Смерть мозга, а это уже не лечиться! Открывание "
              "глаз: отсутствует (1); словесный контакт: отсутствие речи (1); двигательная "
              "активность: отсутствует (1).");
    // An index of -1, a group without an answer, must throw instead of giving a line with a gap.
    EXPECT_THROW(CopiedLine({-1, 0, 0}), std::out_of_range);
}

// In the first case the 'end' inside the strings must not close B, or its TabOrder of 0 would be
// lost. In the second, B is created second and so counts as 1, equal to A and C, which leaves all
// three as created.
TEST(Model, TheTabOrderIsTheDesignsNotItsCreationOrder) {
    const struct {
        const char* what;
        const char* design;
        std::vector<std::string> order;
    } cases[] = {
        {"shuffled, labels passed over, lists of strings not read as objects",
         "object F: TF\n"
         "  object A: TButton\n    TabOrder = 2\n  end\n"
         "  object L: TLabel\n    Caption = 'x'\n  end\n"
         "  object B: TRadioGroup\n    Items.Strings = (\n      'end'\n      'object X: TButton')\n"
         "    TabOrder = 0\n  end\n"
         "  object C: TMemo\r\n    TabOrder = 1\r\n  end\r\n"
         "end\n",
         {"F.B", "F.C", "F.A"}},
        {"without a TabOrder, its place of creation; equal ones as created",
         "object F: TF\n"
         "  object A: TButton\n    TabOrder = 1\n  end\n"
         "  object B: TButton\n  end\n"
         "  object C: TButton\n    TabOrder = 1\n  end\n"
         "end\n",
         {"F.A", "F.B", "F.C"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesignTabOrder(c.design, "test.dfm"), c.order) << c.what;
}

// The second design nests a known button in an unknown panel: the panel alone must stop the
// reading.
TEST(Model, AControlTheModelDoesNotKnowStopsItNamingTheDesignAndLine) {
    const char* const designs[] = {
        "object F: TF\n  object E: TEdit\n  end\nend\n",
        "object F: TF\n  object P: TPanel\n    object B: TButton\n    end\n  end\nend\n",
    };
    for (const char* design : designs) {
        try {
            DesignTabOrder(design, "test.dfm");
            ADD_FAILURE() << design;
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the very start, so the message
            // has to open with the design's name.
            EXPECT_EQ(std::string(e.what()).rfind("test.dfm:", 0), 0u) << e.what();
        }
    }
}

} // namespace
