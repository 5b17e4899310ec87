/*
 * Drives the window through the transitions of the model's graph that lie within the chosen depth,
 * half and share, comparing the two after each event. Run plans the route, works out which states
 * this share counts, brings the window to the start of its piece and then sends the steps one by
 * one. cur_ is the graph node the window is taken to be in: Step moves it only when the window
 * agreed, and Reset sets it back to 0. The first disagreement ends the run, after Fail has sought
 * a shorter path to it and replayed that.
 */
#include "model/Explorer.h"

#include "model/CheckedStep.h"
#include "model/Route.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace glasgow_model {

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Mixes between the parts, so their order counts: a transition from A to B hashes unlike the same
// event from B to A.
std::uint64_t TransitionHash(std::uint64_t from, const UserEvent& e, std::uint64_t to) {
    const auto event = static_cast<std::uint64_t>(e.action) << 16 |
                       static_cast<std::uint64_t>(e.target) << 8 |
                       static_cast<std::uint64_t>(e.item);
    return Mix(Mix(Mix(from) ^ event) ^ to);
}
} // namespace

Explorer::Explorer(ExplorerDriver& driver, int depthLimit, Half half, Copying copying, Share share)
    : driver_(driver), depthLimit_(depthLimit), half_(half), copying_(copying), share_(share),
      graph_(depthLimit, copying) {
    if (share.count < 1 || share.index < 0 || share.index >= share.count)
        throw std::invalid_argument("no share " + std::to_string(share.index) + " of " +
                                    std::to_string(share.count));
}

// Each transition falls in exactly one half. BannerShown gets those that start in the fresh
// window's component and stay in it or have no target node (negative); BannerGone gets the rest,
// including each event sent from a state outside that component.
bool Explorer::InHalf(int node, int edge) const {
    if (half_ == Half::Both)
        return true;
    const int to = graph_.Next(node, edge);
    const bool around = graph_.Component(node) == graph_.Component(0) &&
                        (to < 0 || graph_.Component(to) == graph_.Component(node));
    return around == (half_ == Half::BannerShown);
}

bool Explorer::Within(int node) const {
    return depthLimit_ < 0 || graph_.Depth(node) <= depthLimit_;
}

// Within the bound and the half, and not the end of the program.
bool Explorer::ToTry(int node, int edge) const {
    return Within(node) && InHalf(node, edge) && graph_.Next(node, edge) != StateGraph::Ends;
}

// On success the window agrees with the model's start and cur_ is 0. A failure here has an empty
// path, and counts as replayed because it was seen after ResetFully.
bool Explorer::Reset() {
    driver_.Reset();
    ++result_.resets;
    StepOutcome start = CheckedStart(driver_);
    if (!start.problems.empty()) {
        // Not the fresh window after all: a window made anew must be.
        driver_.ResetFully();
        start = CheckedStart(driver_);
    }
    if (!start.problems.empty()) {
        ExplorerFailure f{
            {}, "nothing yet", Summary(start.expected), Summary(start.shown), start.problems, true};
        result_.failure = f;
        return false;
    }
    cur_ = 0;
    return true;
}

void Explorer::Count(int node) {
    if (!mine_[node] || counted_[node])
        return;
    counted_[node] = true;
    ++result_.states;
    ++result_.byDepth[static_cast<std::size_t>(graph_.Depth(node))].states;
}

// Sends one event from cur_ and checks it. A tried edge must lead to a node, as that node's model
// is read for the digest. After a disagreement cur_ no longer describes the window, which Fail has
// driven elsewhere, so the caller must stop.
bool Explorer::Step(int edge, bool tried) {
    const int from = cur_;
    const UserEvent event = graph_.Events(from)[edge];
    StepOutcome out = CheckedStep(driver_, graph_.Model(from), event);
    ++result_.events;
    if (!out.problems.empty()) {
        Fail(from, edge, out);
        return false;
    }
    const int to = graph_.Next(from, edge);
    if (tried) {
        ++result_.transitions;
        DepthCount& count = result_.byDepth[static_cast<std::size_t>(graph_.Depth(from))];
        ++count.transitions;
        count.digest +=
            TransitionHash(graph_.Model(from).StateKey(), event, graph_.Model(to).StateKey());
        Count(from);
        Count(to);
    }
    cur_ = to;
    return true;
}

bool Explorer::Follow(const std::vector<StateGraph::Step>& path) {
    for (const auto& [node, edge] : path) {
        if (cur_ != node || !Step(edge, false))
            return false;
    }
    return true;
}

ExplorerResult Explorer::Run() {
    const auto start = Clock::now();
    const int n = graph_.Size();
    result_.depthLimit = depthLimit_;
    int deepest = 0;
    for (int v = 0; v < n; ++v)
        deepest = std::max(deepest, graph_.Depth(v));
    result_.byDepth.resize(static_cast<std::size_t>(deepest) + 1);

    const Route route(graph_, [this](int node, int edge) { return ToTry(node, edge); });
    const auto& steps = route.Steps();
    const auto cuts = route.Cuts(share_.count);
    const std::size_t begin = cuts[share_.index], end = cuts[share_.index + 1];
    // Each state goes to the share that first tries a transition from or to it.
    std::vector<int> owner(static_cast<std::size_t>(n), -1);
    int part = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A loop rather than a single test, so that empty pieces are passed: with cuts 0, 4, 4, 9,
        // step 4 moves part from 0 straight to 2.
        while (i >= cuts[part + 1])
            ++part;
        if (!steps[i].tried)
            continue;
        for (const int v : {steps[i].node, graph_.Next(steps[i].node, steps[i].edge)})
            if (owner[v] < 0)
                owner[v] = part;
    }
    mine_.assign(static_cast<std::size_t>(n), false);
    counted_.assign(static_cast<std::size_t>(n), false);
    for (int v = 0; v < n; ++v) {
        // Within the bound: a transition tried at its edge leads one event beyond.
        mine_[v] = owner[v] == share_.index && Within(v);
        result_.planned += mine_[v];
        for (int e = 0; e < static_cast<int>(graph_.Events(v).size()); ++e)
            result_.leftOut += mine_[v] && graph_.Next(v, e) == StateGraph::Ends && InHalf(v, e);
    }

    bool ok = begin < end && Reset();
    // A piece that starts in mid-route has no reset of its own, so the shortest path takes the
    // fresh window to its first node.
    if (ok && steps[begin].edge != Route::Reset)
        ok = Follow(graph_.PathFromFresh(steps[begin].node));
    for (std::size_t i = begin; ok && i < end; ++i) {
        const Route::Step& step = steps[i];
        if (step.edge == Route::Reset) {
            // The reset before the loop already served a piece that opens with one.
            ok = i == begin || Reset();
            continue;
        }
        if (cur_ != step.node)
            throw std::logic_error("the route breaks off at step " + std::to_string(i));
        ok = Step(step.edge, step.tried);
    }
    result_.seconds = Since(start);
    return result_;
}

// Fills the failure in from the graph first, so there is something to report even if neither
// attempt below shows it again. replayed is set only when the final run on a new window disagrees
// too.
void Explorer::Fail(int from, int edge, const StepOutcome& out) {
    ExplorerFailure f;
    for (const auto& [node, e] : graph_.PathFromFresh(from))
        f.path.push_back(graph_.Events(node)[e]);
    f.path.push_back(graph_.Events(from)[edge]);
    f.before = graph_.Model(from).Describe();
    f.expected = Summary(out.expected);
    f.shown = Summary(out.shown);
    f.problems = out.problems;
    if (auto shorter = Shorten(from, f.path.back()))
        f = *shorter;
    if (auto again = Try(f.path, true)) {
        f = *again;
        f.replayed = true;
    }
    result_.failure = f;
}

// The same event from the states nearer a fresh window, nearest first, as long as that
// takes no more events than a few seconds' worth.
std::optional<ExplorerFailure> Explorer::Shorten(int from, const UserEvent& event) {
    constexpr std::size_t Budget = 20000;
    std::size_t spent = 0;
    // Stopping at the first node as deep as from covers the nearer ones because nodes are numbered
    // breadth-first.
    for (int n = 0; n < graph_.Size() && graph_.Depth(n) < graph_.Depth(from); ++n) {
        const auto& events = graph_.Events(n);
        if (std::find(events.begin(), events.end(), event) == events.end())
            continue;
        std::vector<UserEvent> path;
        for (const auto& [node, e] : graph_.PathFromFresh(n))
            path.push_back(graph_.Events(node)[e]);
        path.push_back(event);
        // The path's length is added before it is run: with paths of 5 events, 4000 are tried and
        // the next one breaks off.
        if ((spent += path.size()) > Budget)
            break;
        if (auto found = Try(path, false))
            return found;
    }
    return std::nullopt;
}

// The path from a fresh window, made anew or reset: the first disagreement on it.
std::optional<ExplorerFailure> Explorer::Try(const std::vector<UserEvent>& path, bool anew) {
    if (anew)
        driver_.ResetFully();
    else
        driver_.Reset();
    StepOutcome out = CheckedStart(driver_);
    // A plain reset that fails to give the fresh window says nothing about the path, so it starts
    // over, once, on a new one.
    if (!anew && !out.problems.empty())
        return Try(path, true);
    AssessmentModel model(copying_);
    std::size_t at = 0;
    for (; out.problems.empty() && at < path.size(); ++at) {
        out = CheckedStep(driver_, model, path[at]);
        if (out.problems.empty())
            model = out.after;
    }
    if (out.problems.empty())
        return std::nullopt;
    // at was advanced past the failing event, so the path ends with it, while model is still the
    // state before it: a failure at path[2] gives three events. A failed start gives none.
    return ExplorerFailure{{path.begin(), path.begin() + static_cast<long>(at)},
                           model.Describe(),
                           Summary(out.expected),
                           Summary(out.shown),
                           out.problems,
                           false};
}

} // namespace glasgow_model
