/*
 * Finds the cheapest flow that carries the supplies of the giving nodes to the taking ones. Arcs
 * and supplies are set first; Solve then adds a source and a sink, and alternates between Price,
 * which finds the cost of the next cheapest ways, and Push, which fills those ways until none is
 * left. Both work on the remaining capacities in arcs_, from which Flow reads the answer
 * afterwards. The potentials carry over from one Price to the next.
 */
#include "model/MinCostFlow.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <stdexcept>
#include <utility>

namespace glasgow_model {

namespace {
constexpr long long Unbounded = 1LL << 50;
constexpr long long Far = std::numeric_limits<long long>::max() / 4;
} // namespace

MinCostFlow::MinCostFlow(int nodes) : nodes_(nodes), supply_(nodes, 0) {}

// Each arc is stored with its reverse right after it, so a ^ 1 turns one into the other: 4 and 5
// are a pair. The reverse starts with no capacity and gains what the arc carries; its negated cost
// refunds flow taken back.
void MinCostFlow::Arcs(int from, int to, long long capacity, int cost) {
    arcs_.push_back({to, cost, capacity});
    from_.push_back(from);
    arcs_.push_back({from, -cost, 0});
    from_.push_back(to);
}

int MinCostFlow::AddArc(int from, int to, int cost) {
    // Dijkstra needs reduced costs of zero or more, and with potentials starting at 0 these are
    // the plain costs.
    if (cost < 0)
        throw std::invalid_argument("an arc of negative cost");
    Arcs(from, to, Unbounded, cost);
    return static_cast<int>(arcs_.size()) - 2;
}

void MinCostFlow::SetSupply(int node, int amount) {
    supply_[node] = amount;
}

long long MinCostFlow::Flow(int arc) const {
    return arcs_[arc ^ 1].capacity;
}

// Successive shortest paths, all of one length at once: Dijkstra on the reduced costs, then
// a blocking flow over the arcs that lie on shortest paths.
void MinCostFlow::Solve() {
    const int source = nodes_, sink = nodes_ + 1;
    long long balance = 0;
    for (int v = 0; v < nodes_; ++v) {
        const long long s = supply_[v];
        balance += s;
        if (s > 0)
            Arcs(source, v, s, 0);
        else if (s < 0)
            Arcs(v, sink, -s, 0);
    }
    if (balance != 0)
        throw std::invalid_argument("supplies and takings do not add up");
    const int all = nodes_ + 2;
    // first_[v] to first_[v + 1] will bound v's arcs in out_. Counts go in one place further on,
    // so that the running sum turns them into starts: 2, 0 and 3 arcs give 0, 2, 2, 5.
    first_.assign(all + 1, 0);
    for (int from : from_)
        ++first_[from + 1];
    for (int v = 0; v < all; ++v)
        first_[v + 1] += first_[v];
    out_.assign(arcs_.size(), 0);
    std::vector<int> at(first_.begin(), first_.end() - 1);
    for (std::size_t a = 0; a < arcs_.size(); ++a)
        out_[at[from_[a]]++] = static_cast<int>(a);
    potential_.assign(all, 0);
    level_.assign(all, -1);
    next_.assign(all, 0);
    while (Price(source, sink))
        while (Push(source, sink) > 0) {
        }
    // The sums balance, so capacity left on an arc out of the source means some taker went short.
    // Reverse arcs sit at odd places, hence the step of 2.
    for (int a = 0; a < static_cast<int>(arcs_.size()); a += 2)
        if (from_[a] == source && arcs_[a].capacity > 0)
            throw std::invalid_argument("a taker cannot be reached");
}

// The potentials that make every arc on a shortest path cost nothing; false when the sink
// cannot be reached any more.
bool MinCostFlow::Price(int source, int sink) {
    std::vector<long long> distance(potential_.size(), Far);
    using Entry = std::pair<long long, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    distance[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
        const auto [d, v] = queue.top();
        queue.pop();
        // An older entry, overtaken by a shorter way found since.
        if (d > distance[v])
            continue;
        if (v == sink)
            break; // what is left is as far or further: it gets the sink's distance
        for (int i = first_[v]; i < first_[v + 1]; ++i) {
            const Arc& arc = arcs_[out_[i]];
            if (arc.capacity <= 0)
                continue;
            const long long to = d + arc.cost + potential_[v] - potential_[arc.to];
            if (to < distance[arc.to]) {
                distance[arc.to] = to;
                queue.push({to, arc.to});
            }
        }
    }
    const long long reach = distance[sink];
    if (reach >= Far)
        return false;
    // Capping at the sink's distance keeps the reduced costs of usable arcs from going negative,
    // though the search stopped early.
    for (std::size_t v = 0; v < potential_.size(); ++v)
        potential_[v] += std::min(distance[v], reach);
    return true;
}

// A blocking flow over the arcs of no reduced cost (Dinic's): what it sent.
long long MinCostFlow::Push(int source, int sink) {
    const auto admissible = [this](int a) {
        const Arc& arc = arcs_[a];
        const int from = from_[a];
        return arc.capacity > 0 && arc.cost + potential_[from] == potential_[arc.to];
    };
    std::fill(level_.begin(), level_.end(), -1);
    level_[source] = 0;
    std::vector<int> queue{source};
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int v = queue[q];
        if (level_[sink] >= 0 && level_[v] >= level_[sink])
            break; // no shortest way goes on from here
        for (int i = first_[v]; i < first_[v + 1]; ++i) {
            const int a = out_[i];
            const int to = arcs_[a].to;
            if (level_[to] < 0 && admissible(a)) {
                level_[to] = level_[v] + 1;
                queue.push_back(to);
            }
        }
    }
    if (level_[sink] < 0)
        return 0;
    // next_ remembers for each node which arcs are done with, so the walk does not try a dead one
    // again.
    std::copy(first_.begin(), first_.end() - 1, next_.begin());
    long long sent = 0;
    std::vector<int> path; // arcs from the source
    int v = source;
    while (true) {
        if (v == sink) {
            // The narrowest arc decides: capacities 5, 2 and 7 let 2 through.
            long long amount = Unbounded;
            for (int a : path)
                amount = std::min(amount, arcs_[a].capacity);
            for (int a : path) {
                arcs_[a].capacity -= amount;
                arcs_[a ^ 1].capacity += amount;
                cost_ += amount * arcs_[a].cost;
            }
            sent += amount;
            path.clear();
            v = source;
            continue;
        }
        int& i = next_[v];
        for (; i < first_[v + 1]; ++i) {
            const int a = out_[i];
            const int to = arcs_[a].to;
            if (level_[to] == level_[v] + 1 && admissible(a))
                break;
        }
        if (i < first_[v + 1]) {
            path.push_back(out_[i]);
            v = arcs_[out_[i]].to;
            continue;
        }
        // Nothing more goes through v: back one arc, and past it.
        if (v == source)
            break;
        // Without a level, v is passed over by other nodes for the rest of this call.
        level_[v] = -1;
        path.pop_back();
        v = path.empty() ? source : arcs_[path.back()].to;
        ++next_[v];
    }
    return sent;
}

} // namespace glasgow_model
