// The explorer's oracle on its own: the copied line it expects and the tab order it reads
// from a design; and the explorer on a window that is the model itself.

#include "model/DesignTabOrder.h"
#include "model/Explorer.h"
#include "model/GlasgowScale.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using glasgow_model::CopiedLine;
using glasgow_model::DesignTabOrder;
using glasgow_model::Explorer;

TEST(Model, TheCopiedLineIsTheResultsAsThePatientsRecordTakesIt) {
    // The typical assessment, and the band whose verdict ends in '!'.
    EXPECT_EQ(CopiedLine({1, 1, 2}),
              "Оценка по шкале Глазго равна 11. Сопор, летальность 2%. Открывание глаз: по "
              "команде врача (3); словесный контакт: спутанность речи (4); двигательная "
              "активность: реакция на боль (4).");
    EXPECT_EQ(CopiedLine({3, 4, 5}),
              "Оценка по шкале Глазго равна 3. Смерть мозга, а это уже не лечиться! Открывание "
              "глаз: отсутствует (1); словесный контакт: отсутствие речи (1); двигательная "
              "активность: отсутствует (1).");
    EXPECT_THROW(CopiedLine({-1, 0, 0}), std::out_of_range);
}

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
            EXPECT_EQ(std::string(e.what()).rfind("test.dfm:", 0), 0u) << e.what();
        }
    }
}

// A window that does just what the model says.
class ModelWindow final : public glasgow_model::ExplorerDriver {
public:
    void Reset() override { model_ = glasgow_model::AssessmentModel(copying); }
    void Apply(const glasgow_model::UserEvent& event) override { model_.Apply(event); }
    glasgow_model::WindowView Observe() override { return model_.ExpectedView(); }

    static constexpr glasgow_model::Copying copying = glasgow_model::Copying::LeftOut;

private:
    glasgow_model::AssessmentModel model_{copying};
};

// Every state and transition of a half is counted by exactly one share, the state the
// shares' ways pass through by none, whatever way each share goes.
TEST(Explorer, TheSharesOfAHalfAddUpToTheHalf) {
    const struct {
        const char* what;
        int depth;
        Explorer::Half half;
        int shares;
    } cases[] = {
        {"the whole half after the banner goes", -1, Explorer::Half::BannerGone, 3},
        {"the whole half before", -1, Explorer::Half::BannerShown, 2},
        {"within six events, more shares than the first groups", 6, Explorer::Half::BannerGone, 7},
    };
    for (const auto& c : cases) {
        ModelWindow window;
        const auto whole = Explorer(window, c.depth, c.half, ModelWindow::copying).Run();
        glasgow_model::ExplorerResult sum = whole;
        sum.byDepth.assign(whole.byDepth.size(), {});
        sum.states = sum.planned = sum.transitions = 0;
        for (int k = 0; k < c.shares; ++k) {
            const auto part =
                Explorer(window, c.depth, c.half, ModelWindow::copying, {k, c.shares}).Run();
            ASSERT_FALSE(part.failure) << c.what;
            EXPECT_GT(part.transitions, 0u) << c.what << ", share " << k;
            ASSERT_LE(part.byDepth.size(), sum.byDepth.size()) << c.what;
            for (std::size_t d = 0; d < part.byDepth.size(); ++d) {
                sum.byDepth[d].states += part.byDepth[d].states;
                sum.byDepth[d].transitions += part.byDepth[d].transitions;
                sum.byDepth[d].digest += part.byDepth[d].digest;
            }
            sum.states += part.states;
            sum.planned += part.planned;
            sum.transitions += part.transitions;
        }
        EXPECT_EQ(glasgow_model::Digests(sum), glasgow_model::Digests(whole)) << c.what;
        EXPECT_EQ(sum.states, whole.states) << c.what;
        EXPECT_EQ(sum.planned, whole.planned) << c.what;
        EXPECT_EQ(sum.transitions, whole.transitions) << c.what;
    }
    ModelWindow window;
    EXPECT_THROW(Explorer(window, 3, Explorer::Half::Both, ModelWindow::copying, {2, 2}),
                 std::invalid_argument);
}

} // namespace
