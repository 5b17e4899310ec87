#pragma once

// Every reachable state of the two windows, and every event a user can cause in each,
// checked against the model. The states and the shortest way to each come from the model,
// breadth-first from a fresh start; the window then goes through every transition of them
// once, on a route worked out beforehand (model/Route.h) that takes the cheapest ways
// between them, through the states around or from a reset (itself checked against the
// fresh window). Every event sent is checked, the ways' too. It stops at the first
// disagreement, looks for the same event disagreeing nearer a fresh window, and replays
// the shortest path to it on a window made anew.

#include "model/CheckedStep.h"
#include "model/ExplorerDriver.h"
#include "model/ExplorerResult.h"
#include "model/StateGraph.h"

#include <optional>
#include <vector>

namespace glasgow_model {

// A part of the half, so that processes on several CPUs can share it: the route cut in
// pieces of about equal cost, each share going from a fresh window to the start of its
// own. A state is counted by the share whose piece first tries a transition from or to
// it, and a transition by the share that tries it, so the shares' counts and digests add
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
    bool InHalf(int node, int edge) const;
    bool Within(int node) const;
    bool ToTry(int node, int edge) const;
    bool Reset();
    bool Step(int edge, bool tried);
    bool Follow(const std::vector<StateGraph::Step>& path);
    void Count(int node);
    void Fail(int from, int edge, const StepOutcome& outcome);
    std::optional<ExplorerFailure> Shorten(int from, const UserEvent& event);
    std::optional<ExplorerFailure> Try(const std::vector<UserEvent>& path, bool anew);

    ExplorerDriver& driver_;
    const int depthLimit_;
    const Half half_;
    const Copying copying_;
    const Share share_;
    StateGraph graph_;
    std::vector<bool> mine_; // the states this share counts
    std::vector<bool> counted_;
    int cur_ = 0;
    ExplorerResult result_;
};

} // namespace glasgow_model
