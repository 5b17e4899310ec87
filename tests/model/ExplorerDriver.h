#pragma once

// How the explorer and the random walk reach a program: one implementation per backend,
// each sending real input to the real windows.

#include "model/UserEvent.h"
#include "model/WindowView.h"

namespace glasgow_model {

class ExplorerDriver {
public:
    virtual ~ExplorerDriver() = default;
    // The program as it starts, or a state that the caller checks against the fresh view.
    virtual void Reset() = 0;
    // The program as it starts, made anew: what a failure is replayed on.
    virtual void ResetFully() { Reset(); }
    // Sends the event and lets the program deal with all of it.
    virtual void Apply(const UserEvent& event) = 0;
    virtual WindowView Observe() = 0;
};

} // namespace glasgow_model
