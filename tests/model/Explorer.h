#pragma once

// Every reachable state of the two windows, and every event a user can cause in each,
// checked against the model. The states and the shortest way to each come from the model,
// breadth-first from a fresh start; the window then goes through every transition of them
// at least once. Every event sent is checked, the ways between states too, so the window is
// always in a known state: the explorer takes the shortest way there is to the next state
// with events left to try, through the states around or from a reset (itself checked
// against the fresh window). It stops at the first disagreement, looks for the same event
// disagreeing nearer a fresh window, and replays the shortest path to it on a window made
// anew.

#include "model/CheckedStep.h"
#include "model/ExplorerDriver.h"
#include "model/ExplorerResult.h"
#include "model/StateGraph.h"

#include <optional>
#include <vector>

namespace glasgow_model {

// A part of the half, so that processes on several CPUs can share it: the states are
// grouped by the eye and verbal answers they hold, the groups dealt out to the parts by
// their events, and each part tries the events of its own states. Each state and each
// transition is counted by the part it belongs to, so the parts' counts and digests add
// up to the half's.
struct ExplorerShare {
    int index = 0;
    int count = 1;
};

class Explorer {
public:
    // The exploration in two halves, so that two explorers can share the work: the events
    // after which the banner (Label4) still shows, among the states a fresh window can come
    // back to; and the events that take it away for good, with all that comes after.
    enum class Half { Both, BannerShown, BannerGone };

    using Share = ExplorerShare;

    // depthLimit: explore only the states that many events or fewer from a fresh window;
    // -1 for all of them.
    explicit Explorer(ExplorerDriver& driver, int depthLimit = -1, Half half = Half::Both,
                      Copying copying = Copying::Checked, Share share = {});
    ExplorerResult Run();

private:
    enum class Reach { Here, OneWay, Beyond };

    bool InHalf(int node, int edge) const;
    void DealShares();
    bool Reset();
    bool Step(int edge);
    bool Follow(const std::vector<StateGraph::Step>& path);
    Reach Kind(int node, int edge) const;
    int Untried(int node) const { return untriedHere_[node] + untriedOneWay_[node]; }
    void Grow();
    void Seen(int node);
    void MarkTried(int node, int edge, int to);
    int PickHere() const;
    int PickOneWay() const;
    std::vector<StateGraph::Step> WayToUntried(int limit);
    int SearchLimit(int target) const;
    int Shallowest();
    void Fail(int from, int edge, const StepOutcome& outcome);
    std::optional<ExplorerFailure> Shorten(int from, const UserEvent& event);
    std::optional<ExplorerFailure> Try(const std::vector<UserEvent>& path, bool anew);

    ExplorerDriver& driver_;
    const int depthLimit_;
    const Half half_;
    const Copying copying_;
    const Share share_;
    StateGraph graph_;
    std::vector<bool> mineToCount_; // the states of this share
    std::vector<std::vector<bool>> tried_;
    std::vector<int> untriedHere_, untriedOneWay_; // per state: within its component or out
    std::vector<int> componentUntried_;            // within the component, per component
    std::vector<bool> seen_;
    std::vector<bool> owned_; // with events of this part to try
    std::size_t remaining_ = 0;
    int cur_ = 0;
    int shallowest_ = 0;
    // The breadth-first search for the way to the next state, kept between searches.
    std::vector<int> stamp_, cameFrom_, cameBy_;
    int searches_ = 0;
    // What an event and a searched state cost, to search no longer than a reset would take.
    double eventSeconds_ = 1e-4;
    double expansionSeconds_ = 1e-7;
    ExplorerResult result_;
};

} // namespace glasgow_model
