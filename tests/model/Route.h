#pragma once

// The walk the explorer takes: every transition it is to try, each once, and the ways
// between them, worked out beforehand so that the whole costs the least on the slowest
// backend. A state with more transitions to try out of it than into it must be come back
// to by ways of other events (or a reset and the way from a fresh window); the cheapest
// such ways are a flow of least cost, after which the transitions and the ways make one
// walk through every arc (Hierholzer's).

#include "model/StateGraph.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace glasgow_model {

class Route {
public:
    static constexpr int Reset = -1; // a step's edge: back to a fresh window

    struct Step {
        int node;   // where the step starts
        int edge;   // one of the node's events, or Reset
        bool tried; // the transition tried here; false on the ways between them
    };

    // toTry(node, edge): the transitions to try, none of which ends the program.
    Route(const StateGraph& graph, const std::function<bool(int, int)>& toTry);

    const std::vector<Step>& Steps() const { return steps_; }
    // The route cut in `parts` pieces of about equal cost: where each begins, and the end.
    std::vector<std::size_t> Cuts(int parts) const;

private:
    void Walk(int from, const std::vector<int>& first, std::vector<int>& next,
              const std::vector<int>& arcTo, const std::vector<Step>& arcStep);

    std::vector<Step> steps_;
    std::vector<std::uint8_t> cost_; // per step
};

} // namespace glasgow_model
