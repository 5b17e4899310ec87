#pragma once

// The model's reachable states, breadth-first from a fresh start: each state's events,
// where each leads, the shortest way to each state, and which events cannot be undone.

#include "model/AssessmentModel.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glasgow_model {

class StateGraph {
public:
    static constexpr int Ends = -1; // the program ends

    using Step = std::pair<int, int>; // a state and the index of one of its events

    // depthLimit: only what lies that many events from a fresh start, and the next step,
    // is worked out; -1 for all.
    explicit StateGraph(int depthLimit = -1, Copying copying = Copying::Checked);

    int Size() const { return static_cast<int>(nodes_.size()); }
    const AssessmentModel& Model(int node) const { return nodes_[node].model; }
    const std::vector<UserEvent>& Events(int node) const { return nodes_[node].events; }
    int Next(int node, int edge) const { return nodes_[node].next[edge]; }
    // Events that lead out of a state's component cannot be undone without a reset.
    int Component(int node) const { return component_[node]; }
    // The fewest events from a fresh start.
    int Depth(int node) const { return nodes_[node].depth; }

    // The steps from a fresh start to the state: the fewest there are among the model's
    // own events.
    std::vector<Step> PathFromFresh(int node) const;

private:
    struct Node {
        AssessmentModel model;
        std::vector<UserEvent> events;
        std::vector<int> next;
        int parent = -1;
        int parentEdge = -1;
        int depth = 0;
    };

    int Add(const AssessmentModel& model, int parent, int edge);
    void Expand(int node);
    void FindComponents();

    std::vector<Node> nodes_;
    std::vector<int> component_; // apart from the nodes, for the searches' sake
    std::unordered_map<std::uint64_t, int> index_;
    int components_ = 0;
};

} // namespace glasgow_model
