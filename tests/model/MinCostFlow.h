#pragma once

// The cheapest way to send given amounts from some nodes to others over arcs of unbounded
// capacity: what the explorer's route adds to the transitions it must try so that it can
// go through all of them in one walk.

#include <cstdint>
#include <vector>

namespace glasgow_model {

class MinCostFlow {
public:
    explicit MinCostFlow(int nodes);

    // An arc of unbounded capacity; returns its index, for Flow.
    int AddArc(int from, int to, int cost);
    // What the node has to send (above zero) or to take (below zero).
    void SetSupply(int node, int amount);
    // Sends every supply to the takers at the least cost. Supplies and takings must add up
    // to nothing, and each taker must be reachable from the suppliers.
    void Solve();
    long long Flow(int arc) const;
    long long Cost() const { return cost_; }

private:
    struct Arc {
        int to;
        int cost;
        long long capacity;
    };

    void Arcs(int from, int to, long long capacity, int cost);
    bool Price(int source, int sink);
    long long Push(int source, int sink);

    const int nodes_;
    std::vector<Arc> arcs_; // each arc followed by its reverse
    std::vector<int> from_;
    std::vector<long long> supply_;
    // The arcs out of each node, built by Solve.
    std::vector<int> first_, out_;
    std::vector<long long> potential_;
    std::vector<int> level_, next_;
    long long cost_ = 0;
};

} // namespace glasgow_model
