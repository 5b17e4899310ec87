#pragma once

// What an exploration found: its numbers, and the first disagreement if there was one.

#include "model/UserEvent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glasgow_model {

struct ExplorerFailure {
    std::vector<UserEvent> path; // from a fresh window; the last event is the one that disagreed
    std::string before;          // the model's state before the last event
    std::string expected;        // what the model expected after it
    std::string shown;           // what the window showed
    std::vector<std::string> problems;
    bool replayed = false; // seen again on a window made anew
};

// The states so many events from a fresh window, and what was tried in them. Digests are
// sums over the transitions tried: equal sets, equal digests, whatever the order.
struct DepthCount {
    std::size_t states = 0;
    std::size_t transitions = 0;
    std::uint64_t digest = 0;
};

struct ExplorerResult {
    int depthLimit = -1;     // states further from a fresh window are not explored; -1: none
    std::size_t planned = 0; // states the model reaches within the limit
    std::size_t states = 0;  // of those, the ones the window was seen in
    std::size_t transitions = 0;
    std::size_t leftOut = 0; // pairs of state and event that end the program, not tried
    std::size_t events = 0;  // events sent, the ways between states included
    std::size_t resets = 0;
    double seconds = 0;
    std::vector<DepthCount> byDepth;
    std::optional<ExplorerFailure> failure;
};

// The numbers, and a line per depth with the counts and digests up to it.
std::string Numbers(const ExplorerResult& result);
// Those lines alone, each after a newline: equal on every backend for the same model.
std::string Digests(const ExplorerResult& result);
// Writes them to the file GLASGOW_EXPLORE_RECORD names, if it names one, for comparing
// backends that run in different builds.
void RecordDigests(const ExplorerResult& result);
std::string Describe(const ExplorerFailure& failure);

} // namespace glasgow_model
