/*
 * Builds the graph of the model's states by applying every event to a copy of each state, starting
 * from a fresh model. States are numbered in the order they are found, and one vector serves as
 * both the store and the queue of the search. Once the graph is complete, its states are grouped
 * into components, within which each state can be reached from every other.
 */
#include "model/StateGraph.h"

#include <algorithm>

namespace glasgow_model {

StateGraph::StateGraph(int depthLimit, Copying copying) {
    Add(AssessmentModel(copying), -1, -1);
    // Size() grows while the loop runs, as Expand appends new states. With a limit of 0, depths 0
    // and 1 are expanded; states at depth 2 are present but have no events or successors.
    for (int n = 0; n < Size(); ++n)
        if (depthLimit < 0 || nodes_[n].depth <= depthLimit + 1)
            Expand(n);
    FindComponents();
}

int StateGraph::Add(const AssessmentModel& model, int parent, int edge) {
    // The first arrival at a key wins. States are expanded in order of depth, so that arrival is
    // also a shortest one, and its parent and edge are kept for PathFromFresh.
    const auto [at, added] = index_.try_emplace(model.StateKey(), Size());
    if (added)
        nodes_.push_back({model, {}, {}, parent, edge, parent < 0 ? 0 : nodes_[parent].depth + 1});
    return at->second;
}

void StateGraph::Expand(int node) {
    // Collected in locals because Add can reallocate nodes_, which would leave a reference into
    // this node dangling.
    std::vector<UserEvent> events = nodes_[node].model.Events();
    std::vector<int> next(events.size());
    for (std::size_t e = 0; e < events.size(); ++e) {
        AssessmentModel after = nodes_[node].model;
        after.Apply(events[e]);
        next[e] = after.Ended() ? Ends : Add(after, node, static_cast<int>(e));
    }
    nodes_[node].events = std::move(events);
    nodes_[node].next = std::move(next);
}

std::vector<StateGraph::Step> StateGraph::PathFromFresh(int node) const {
    std::vector<Step> path;
    // Follows the parents back to the fresh state, whose parent is -1, so its own path is empty.
    for (int n = node; nodes_[n].parent >= 0; n = nodes_[n].parent)
        path.emplace_back(nodes_[n].parent, nodes_[n].parentEdge);
    std::reverse(path.begin(), path.end());
    return path;
}

// Tarjan's strongly connected components, without recursion: the graph is deep.
void StateGraph::FindComponents() {
    const int n = Size();
    component_.assign(static_cast<std::size_t>(n), -1);
    std::vector<int> order(n, -1), low(n, 0), stack;
    std::vector<bool> onStack(n, false);
    std::vector<std::pair<int, std::size_t>> calls; // node, next edge to look at
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (order[root] >= 0)
            continue;
        calls.emplace_back(root, 0);
        order[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!calls.empty()) {
            // These references point into calls and die when it grows or shrinks. That is why the
            // push below is followed by nothing that uses them, and v is copied before the pop.
            auto& [v, edge] = calls.back();
            const std::vector<int>& next = nodes_[v].next;
            if (edge < next.size()) {
                const int w = next[edge++];
                if (w < 0)
                    continue;
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack[w] = true;
                    calls.emplace_back(w, 0);
                } else if (onStack[w]) {
                    // A state already off the stack belongs to a finished component and must not
                    // lower this value.
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            const int done = v;
            calls.pop_back();
            // Does what the return from a recursive call would do: hands the child's lowest
            // reachable order to its parent.
            if (!calls.empty())
                low[calls.back().first] = std::min(low[calls.back().first], low[done]);
            // Nothing earlier on the stack can be reached from here, so everything down to this
            // state is one component.
            if (low[done] == order[done]) {
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    component_[w] = components_;
                } while (w != done);
                ++components_;
            }
        }
    }
}

} // namespace glasgow_model
