// The explorer's route and its shares, on a window that is the model itself: every
// transition once, in one walk, and shares that add up to the whole.

#include "model/Explorer.h"
#include "model/MinCostFlow.h"
#include "model/Route.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

namespace {

using glasgow_model::Explorer;
using glasgow_model::MinCostFlow;
using glasgow_model::Route;
using glasgow_model::StateGraph;

// Taking the nearest first would pair A with C and B with D for 1 + 10 = 11; the best pairing is A
// with D and B with C for 3 + 2 = 5.
TEST(MinCostFlow, SendsWhereTheWholeCostsLeastNotWhereEachIsNearest) {
    // Two suppliers, two takers: the nearest taker for the first supplier is the one the
    // second can reach cheaply only.
    enum { A, B, C, D };
    // The enumerators double as node numbers 0 to 3.
    MinCostFlow flow(4);
    const int ac = flow.AddArc(A, C, 1), ad = flow.AddArc(A, D, 3);
    const int bc = flow.AddArc(B, C, 2), bd = flow.AddArc(B, D, 10);
    flow.SetSupply(A, 1);
    flow.SetSupply(B, 1);
    flow.SetSupply(C, -1);
    flow.SetSupply(D, -1);
    flow.Solve();
    EXPECT_EQ(flow.Cost(), 5);
    EXPECT_EQ(flow.Flow(ac), 0);
    EXPECT_EQ(flow.Flow(ad), 1);
    EXPECT_EQ(flow.Flow(bc), 1);
    EXPECT_EQ(flow.Flow(bd), 0);

    // Supply and taking balance here, so the missing way to node 2 is all that can make Solve
    // throw.
    MinCostFlow cut(3);
    cut.AddArc(0, 1, 1);
    cut.SetSupply(0, 1);
    cut.SetSupply(2, -1);
    EXPECT_THROW(cut.Solve(), std::invalid_argument) << "a taker no arc reaches";
}

// Each transition to try once, and each step from where the last one ended.
TEST(Route, TriesEveryTransitionOnceInOneWalk) {
    // The depth bounds both the graph that is built and the states whose transitions are tried.
    const struct {
        const char* what;
        int depth;
        glasgow_model::Copying copying;
        bool afterTheBanner; // only the transitions out of the fresh window's component
    } cases[] = {
        {"within three events, Ctrl+C among them", 3, glasgow_model::Copying::Checked, false},
        {"within six, each transition after the banner a reset away", 6,
         glasgow_model::Copying::LeftOut, true},
    };
    for (const auto& c : cases) {
        const StateGraph graph(c.depth, c.copying);
        const auto toTry = [&](int node, int edge) {
            const int to = graph.Next(node, edge);
            // True for a transition that starts outside the fresh window's component as well as
            // for one that leaves it, so the second case keeps all that lies beyond the banner.
            const bool out = graph.Component(node) != graph.Component(0) ||
                             graph.Component(to) != graph.Component(node);
            return graph.Depth(node) <= c.depth && to != StateGraph::Ends &&
                   (!c.afterTheBanner || out);
        };
        const Route route(graph, toTry);
        std::map<std::pair<int, int>, int> tried;
        // Replays the route on the graph alone: the state it stands in, which is node 0 at the
        // start and after each reset.
        int at = 0;
        for (const Route::Step& step : route.Steps()) {
            if (step.edge == Route::Reset) {
                at = 0;
                continue;
            }
            ASSERT_EQ(step.node, at) << c.what << ": the walk breaks off";
            ASSERT_TRUE(!step.tried || toTry(step.node, step.edge)) << c.what;
            // Adds 1 for a tried step and 0 for a way, since a way may repeat a transition that is
            // tried elsewhere in the route.
            tried[{step.node, step.edge}] += step.tried;
            at = graph.Next(step.node, step.edge);
        }
        for (int node = 0; node < graph.Size(); ++node)
            for (int edge = 0; edge < static_cast<int>(graph.Events(node).size()); ++edge) {
                // A transition left out counts as 1 and passes; one never tried is absent from the
                // map, reads as 0 and fails.
                const int times = toTry(node, edge) ? tried[{node, edge}] : 1;
                ASSERT_EQ(times, 1) << c.what << ", state " << node;
            }

        // Five parts have six bounds, the last being the end of the route. Cuts fills up with the
        // end when it runs out of steps, so bounds that strictly rise show that every part holds
        // at least one step.
        const auto cuts = route.Cuts(5);
        ASSERT_EQ(cuts.size(), 6u) << c.what;
        EXPECT_EQ(cuts.front(), 0u);
        EXPECT_EQ(cuts.back(), route.Steps().size());
        for (std::size_t k = 1; k < cuts.size(); ++k)
            EXPECT_LT(cuts[k - 1], cuts[k]) << c.what << ": an empty part";
    }
}

// A window that does just what the model says.
class ModelWindow final : public glasgow_model::ExplorerDriver {
public:
    // A fresh window is a new model, built with the same copying setting as the explorers below
    // are given; with another setting the window and the explorer's prediction could part.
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
    // A depth of -1 sets no limit, so the first two cases run through their halves completely.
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
        // Starts from a copy so that whatever is not summed below equals the whole's; the counters
        // and the figures by depth are then set to zero and filled from the shares alone.
        glasgow_model::ExplorerResult sum = whole;
        sum.byDepth.assign(whole.byDepth.size(), {});
        sum.states = sum.planned = sum.transitions = 0;
        for (int k = 0; k < c.shares; ++k) {
            const auto part =
                Explorer(window, c.depth, c.half, ModelWindow::copying, {k, c.shares}).Run();
            ASSERT_FALSE(part.failure) << c.what;
            EXPECT_GT(part.transitions, 0u) << c.what << ", share " << k;
            // A share may end at a lesser depth than the whole, but a greater one would index past
            // the end of the sum below.
            ASSERT_LE(part.byDepth.size(), sum.byDepth.size()) << c.what;
            for (std::size_t d = 0; d < part.byDepth.size(); ++d) {
                sum.byDepth[d].states += part.byDepth[d].states;
                sum.byDepth[d].transitions += part.byDepth[d].transitions;
                // Digests are added up, so the order in which shares come to their states makes no
                // difference, while a state counted twice or missed changes the sum.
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
    // Shares are numbered from 0, so of two only 0 and 1 exist. The constructor itself has to
    // refuse number 2, as Run is not called.
    EXPECT_THROW(Explorer(window, 3, Explorer::Half::Both, ModelWindow::copying, {2, 2}),
                 std::invalid_argument);
}

} // namespace
