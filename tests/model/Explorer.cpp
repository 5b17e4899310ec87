#include "model/Explorer.h"

#include "model/CheckedStep.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>

namespace glasgow_model {

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A running mean that follows the last few hundred values.
void Track(double& mean, double value) {
    mean += (value - mean) / 256;
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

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

// Answers are picked one group at a time, so the states of a group lie together: a share's
// ways between its states mostly stay among them. The groups go, largest first, to the
// share with the fewest events so far, which every share works out alike.
void Explorer::DealShares() {
    const int n = graph_.Size();
    mineToCount_.assign(static_cast<std::size_t>(n), true);
    if (share_.count == 1)
        return;
    std::map<std::pair<int, int>, std::vector<int>> groups;
    for (int node = 0; node < n; ++node) {
        const auto answers = graph_.Model(node).ExpectedView().itemIndex;
        groups[{answers[0], answers[1]}].push_back(node);
    }
    std::vector<std::pair<long long, const std::vector<int>*>> bySize;
    for (const auto& [answers, nodes] : groups) {
        long long events = 0;
        for (int node : nodes)
            for (int e = 0; e < static_cast<int>(graph_.Events(node).size()); ++e)
                events += InHalf(node, e);
        bySize.emplace_back(events, &nodes);
    }
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<long long> load(static_cast<std::size_t>(share_.count), 0);
    for (const auto& [events, nodes] : bySize) {
        const auto least = std::min_element(load.begin(), load.end()) - load.begin();
        load[static_cast<std::size_t>(least)] += events;
        for (int node : *nodes)
            mineToCount_[static_cast<std::size_t>(node)] = least == share_.index;
    }
}

bool Explorer::InHalf(int node, int edge) const {
    if (half_ == Half::Both)
        return true;
    const int to = graph_.Next(node, edge);
    const bool around = graph_.Component(node) == graph_.Component(0) &&
                        (to < 0 || graph_.Component(to) == graph_.Component(node));
    return around == (half_ == Half::BannerShown);
}

Explorer::Reach Explorer::Kind(int node, int edge) const {
    if (depthLimit_ >= 0 && graph_.Depth(node) > depthLimit_)
        return Reach::Beyond;
    const int to = graph_.Next(node, edge);
    return graph_.Component(to) == graph_.Component(node) ? Reach::Here : Reach::OneWay;
}

void Explorer::Grow() {
    DealShares();
    for (int n = static_cast<int>(tried_.size()); n < graph_.Size(); ++n) {
        const int edges = static_cast<int>(graph_.Events(n).size());
        tried_.emplace_back(edges, false);
        untriedHere_.push_back(0);
        untriedOneWay_.push_back(0);
        seen_.push_back(false);
        owned_.push_back(false);
        stamp_.push_back(0);
        cameFrom_.push_back(-1);
        cameBy_.push_back(-1);
        const int component = graph_.Component(n);
        if (component >= static_cast<int>(componentUntried_.size()))
            componentUntried_.resize(static_cast<std::size_t>(component) + 1, 0);
        if (graph_.Depth(n) >= static_cast<int>(result_.byDepth.size()))
            result_.byDepth.resize(static_cast<std::size_t>(graph_.Depth(n)) + 1);
        const bool beyond = depthLimit_ >= 0 && graph_.Depth(n) > depthLimit_;
        for (int e = 0; e < edges; ++e) {
            const bool ends = graph_.Next(n, e) == StateGraph::Ends;
            const bool mine = mineToCount_[static_cast<std::size_t>(n)] && InHalf(n, e);
            if (beyond || ends || !mine) {
                tried_[n][e] = true;
                result_.leftOut += !beyond && ends && mine; // the program would end
                continue;
            }
            owned_[n] = true;
            ++remaining_;
            if (Kind(n, e) == Reach::Here) {
                ++untriedHere_[n];
                ++componentUntried_[component];
            } else {
                ++untriedOneWay_[n];
            }
        }
    }
}

void Explorer::Seen(int node) {
    if (seen_[node])
        return;
    seen_[node] = true;
    if (mineToCount_[static_cast<std::size_t>(node)])
        ++result_.byDepth[static_cast<std::size_t>(graph_.Depth(node))].states;
}

void Explorer::MarkTried(int node, int edge, int to) {
    if (tried_[node][edge])
        return;
    if (Kind(node, edge) == Reach::Here) {
        --untriedHere_[node];
        --componentUntried_[graph_.Component(node)];
    } else {
        --untriedOneWay_[node];
    }
    tried_[node][edge] = true;
    --remaining_;
    ++result_.transitions;
    DepthCount& count = result_.byDepth[static_cast<std::size_t>(graph_.Depth(node))];
    ++count.transitions;
    count.digest += TransitionHash(graph_.Model(node).StateKey(), graph_.Events(node)[edge],
                                   graph_.Model(to).StateKey());
}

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
    Seen(0);
    return true;
}

bool Explorer::Step(int edge) {
    const int from = cur_;
    const UserEvent event = graph_.Events(from)[edge];
    const auto start = Clock::now();
    StepOutcome out = CheckedStep(driver_, graph_.Model(from), event);
    Track(eventSeconds_, Since(start));
    ++result_.events;
    if (out.problems.empty()) {
        const int to = graph_.Next(from, edge);
        MarkTried(from, edge, to);
        Seen(to);
        cur_ = to;
        return true;
    }
    Fail(from, edge, out);
    return false;
}

bool Explorer::Follow(const std::vector<StateGraph::Step>& path) {
    for (const auto& [node, edge] : path) {
        if (cur_ != node || !Step(edge))
            return false;
    }
    return true;
}

int Explorer::PickHere() const {
    // First what leaves the state as it is, then what leads on to states with events left.
    int any = -1, onward = -1;
    const auto& events = graph_.Events(cur_);
    for (int e = 0; e < static_cast<int>(events.size()); ++e) {
        if (tried_[cur_][e] || Kind(cur_, e) != Reach::Here)
            continue;
        const int to = graph_.Next(cur_, e);
        if (to == cur_)
            return e;
        if (onward < 0 && (to < 0 || Untried(to) > 0))
            onward = e;
        if (any < 0)
            any = e;
    }
    return onward >= 0 ? onward : any;
}

int Explorer::PickOneWay() const {
    const auto& events = graph_.Events(cur_);
    for (int e = 0; e < static_cast<int>(events.size()); ++e)
        if (!tried_[cur_][e] && Kind(cur_, e) == Reach::OneWay)
            return e;
    return -1;
}

// The nearest state of the same component with events left; empty when there is none near
// enough. The way may take events not tried yet: they are checked like any other.
std::vector<StateGraph::Step> Explorer::WayToUntried(int limit) {
    ++searches_;
    const auto start = Clock::now();
    const int component = graph_.Component(cur_);
    std::deque<int> queue{cur_};
    stamp_[cur_] = searches_;
    int expanded = 0;
    std::vector<StateGraph::Step> way;
    while (!queue.empty() && expanded < limit) {
        const int n = queue.front();
        queue.pop_front();
        ++expanded;
        if (n != cur_ && untriedHere_[n] > 0) {
            for (int at = n; at != cur_; at = cameFrom_[at])
                way.emplace_back(cameFrom_[at], cameBy_[at]);
            std::reverse(way.begin(), way.end());
            break;
        }
        for (int e = 0; e < static_cast<int>(graph_.Events(n).size()); ++e) {
            const int to = graph_.Next(n, e);
            if (to < 0 || stamp_[to] == searches_ || graph_.Component(to) != component)
                continue;
            stamp_[to] = searches_;
            cameFrom_[to] = n;
            cameBy_[to] = e;
            queue.push_back(to);
        }
    }
    Track(expansionSeconds_, Since(start) / expanded);
    return way;
}

// As many states as can be searched in the time a reset and the way from there take.
int Explorer::SearchLimit(int target) const {
    const double fallback = (graph_.Depth(target) + 2) * eventSeconds_;
    return static_cast<int>(std::clamp(fallback / expansionSeconds_, 64.0, 65536.0));
}

// States are numbered breadth-first, so the first with events left is the shallowest.
int Explorer::Shallowest() {
    while (shallowest_ < graph_.Size() && Untried(shallowest_) == 0)
        ++shallowest_;
    return shallowest_ < graph_.Size() ? shallowest_ : -1;
}

ExplorerResult Explorer::Run() {
    const auto start = Clock::now();
    Grow();
    result_.depthLimit = depthLimit_;
    for (int n = 0; n < graph_.Size(); ++n)
        result_.planned += owned_[n];
    bool ok = Reset();
    while (ok && remaining_ > 0) {
        if (const int e = PickHere(); e >= 0) {
            ok = Step(e);
            continue;
        }
        if (componentUntried_[graph_.Component(cur_)] > 0) {
            const auto way = WayToUntried(SearchLimit(Shallowest()));
            if (!way.empty()) {
                ok = Follow(way);
                continue;
            }
        }
        if (const int e = PickOneWay(); e >= 0) {
            ok = Step(e);
            continue;
        }
        const int target = Shallowest();
        ok = Reset() && Follow(graph_.PathFromFresh(target));
    }
    for (int n = 0; n < graph_.Size(); ++n)
        result_.states += seen_[n] && owned_[n];
    result_.seconds = Since(start);
    return result_;
}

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
    for (int n = 0; n < graph_.Size() && graph_.Depth(n) < graph_.Depth(from); ++n) {
        const auto& events = graph_.Events(n);
        if (std::find(events.begin(), events.end(), event) == events.end())
            continue;
        std::vector<UserEvent> path;
        for (const auto& [node, e] : graph_.PathFromFresh(n))
            path.push_back(graph_.Events(node)[e]);
        path.push_back(event);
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
    return ExplorerFailure{{path.begin(), path.begin() + static_cast<long>(at)},
                           model.Describe(),
                           Summary(out.expected),
                           Summary(out.shown),
                           out.problems,
                           false};
}

} // namespace glasgow_model
