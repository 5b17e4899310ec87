#include "model/Route.h"

#include "model/MinCostFlow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace glasgow_model {

namespace {
// What a step costs on Win32 under Wine, the slowest backend, in µs as measured there
// (docs/explorer.md): the event, what observing the windows after it takes, and the other
// window coming to the front when it does. The costs go in steps of 200 µs, which the
// flow's time grows with the number of; finer ones found routes no cheaper.
constexpr double Unit = 200, Observing = 93, ToFront = 500, ResetCost = 2320;

double EventMicroseconds(const UserEvent& e) {
    switch (e.action) {
    case Action::Pick:
        return 527;
    case Action::Press:
        switch (static_cast<Button>(e.target)) {
        case Button::Evaluate:
            return 800;
        case Button::Clear:
            return 1259;
        case Button::About:
            return 1204;
        case Button::Gut:
            return 743;
        case Button::Exit:
            break;
        }
        return 1000;
    case Action::Key:
        switch (static_cast<Key>(e.target)) {
        case Key::Tab:
            return 253;
        case Key::Escape:
            return 148;
        case Key::Space:
            return 933;
        case Key::Enter:
            return 698;
        default:
            return 299;
        }
    case Action::MoveOverSurface:
        return 118;
    case Action::MoveOver:
        return static_cast<Spot>(e.target) == Spot::AboutSurface ? 139 : 50;
    case Action::CloseAbout:
        return 449;
    case Action::SwitchWindow:
        return 683;
    case Action::CloseMain:
        break;
    }
    return 1000;
}

std::uint8_t Units(double microseconds) {
    return static_cast<std::uint8_t>(std::max(1.0, std::round(microseconds / Unit)));
}
} // namespace

Route::Route(const StateGraph& graph, const std::function<bool(int, int)>& toTry) {
    const int n = graph.Size();
    std::vector<bool> aboutInFront(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v)
        aboutInFront[v] = graph.Model(v).ExpectedView().active == "Form2";
    const auto cost = [&](int v, int e) {
        const int w = graph.Next(v, e);
        return Units(EventMicroseconds(graph.Events(v)[e]) + Observing +
                     (aboutInFront[v] != aboutInFront[w] ? ToFront : 0));
    };
    const std::uint8_t resetCost = Units(ResetCost);

    // What each state lacks of ways in or out, and the ways there are: the cheapest event
    // to each next state, and a reset from anywhere.
    MinCostFlow flow(n);
    std::vector<int> supply(static_cast<std::size_t>(n), 0);
    std::vector<std::tuple<int, int, int, int>> ways;      // arc, from, edge, to
    std::vector<int> arcs(static_cast<std::size_t>(n), 0); // per node, for the walk
    std::vector<std::tuple<int, int, int>> cheapest;       // to, cost, edge
    for (int v = 0; v < n; ++v) {
        cheapest.clear();
        for (int e = 0; e < static_cast<int>(graph.Events(v).size()); ++e) {
            const int w = graph.Next(v, e);
            if (w < 0)
                continue;
            if (toTry(v, e)) {
                ++arcs[v];
                --supply[v];
                ++supply[w];
            }
            if (w != v)
                cheapest.emplace_back(w, cost(v, e), e);
        }
        std::sort(cheapest.begin(), cheapest.end());
        for (std::size_t i = 0; i < cheapest.size(); ++i) {
            const auto [w, c, e] = cheapest[i];
            if (i == 0 || std::get<0>(cheapest[i - 1]) != w)
                ways.emplace_back(flow.AddArc(v, w, c), v, e, w);
        }
        if (v != 0)
            ways.emplace_back(flow.AddArc(v, 0, resetCost), v, Reset, 0);
    }
    for (int v = 0; v < n; ++v)
        flow.SetSupply(v, supply[v]);
    flow.Solve();

    // Every transition and every way the flow takes, as arcs out of their nodes.
    for (const auto& [arc, v, e, w] : ways)
        arcs[v] += static_cast<int>(flow.Flow(arc));
    std::vector<int> first(static_cast<std::size_t>(n) + 1, 0);
    for (int v = 0; v < n; ++v)
        first[v + 1] = first[v] + arcs[v];
    std::vector<int> next(first.begin(), first.end() - 1);
    std::vector<int> arcTo(static_cast<std::size_t>(first[n]));
    std::vector<Step> arcStep(arcTo.size());
    const auto add = [&](int v, int e, int w, bool tried) {
        arcTo[next[v]] = w;
        arcStep[next[v]++] = {v, e, tried};
    };
    for (int v = 0; v < n; ++v)
        for (int e = 0; e < static_cast<int>(graph.Events(v).size()); ++e)
            if (graph.Next(v, e) >= 0 && toTry(v, e))
                add(v, e, graph.Next(v, e), true);
    for (const auto& [arc, v, e, w] : ways)
        for (long long f = flow.Flow(arc); f > 0; --f)
            add(v, e, w, false);
    std::copy(first.begin(), first.end() - 1, next.begin());

    // One walk from a fresh window; what a state the walk never came to holds goes after
    // it, from a reset and the way there.
    Walk(0, first, next, arcTo, arcStep);
    for (int v = 0; v < n; ++v) {
        if (next[v] == first[v + 1])
            continue;
        if (!steps_.empty()) {
            const Step& last = steps_.back();
            steps_.push_back(
                {last.edge == Reset ? 0 : graph.Next(last.node, last.edge), Reset, false});
        }
        for (const auto& [node, e] : graph.PathFromFresh(v))
            steps_.push_back({node, e, false});
        Walk(v, first, next, arcTo, arcStep);
    }
    while (!steps_.empty() && !steps_.back().tried)
        steps_.pop_back();
    cost_.reserve(steps_.size());
    for (const Step& s : steps_)
        cost_.push_back(s.edge == Reset ? resetCost : cost(s.node, s.edge));
}

// Hierholzer's walk from the node, taking every arc left once: the steps it makes.
void Route::Walk(int from, const std::vector<int>& first, std::vector<int>& next,
                 const std::vector<int>& arcTo, const std::vector<Step>& arcStep) {
    std::vector<int> nodes{from}, taken, walk;
    while (!nodes.empty()) {
        const int v = nodes.back();
        if (next[v] < first[v + 1]) {
            const int a = next[v]++;
            taken.push_back(a);
            nodes.push_back(arcTo[a]);
            continue;
        }
        nodes.pop_back();
        if (!taken.empty()) {
            walk.push_back(taken.back());
            taken.pop_back();
        }
    }
    for (auto a = walk.rbegin(); a != walk.rend(); ++a)
        steps_.push_back(arcStep[*a]);
}

std::vector<std::size_t> Route::Cuts(int parts) const {
    if (parts < 1)
        throw std::invalid_argument("a route in no parts");
    long long total = 0;
    for (std::uint8_t c : cost_)
        total += c;
    std::vector<std::size_t> cuts{0};
    long long sum = 0;
    for (std::size_t i = 0; i < steps_.size() && static_cast<int>(cuts.size()) < parts; ++i) {
        if (sum * parts >= total * static_cast<long long>(cuts.size()))
            cuts.push_back(i);
        sum += cost_[i];
    }
    while (static_cast<int>(cuts.size()) < parts)
        cuts.push_back(steps_.size());
    cuts.push_back(steps_.size());
    return cuts;
}

} // namespace glasgow_model
