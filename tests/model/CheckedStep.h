#pragma once

// One user event sent to the window and applied to the model, and everything on which
// the two then disagree: the view, the focus, the invariants.

#include "model/AssessmentModel.h"
#include "model/ExplorerDriver.h"

#include <string>
#include <vector>

namespace glasgow_model {

struct StepOutcome {
    AssessmentModel after; // the model after the event
    WindowView expected;
    WindowView shown;
    std::vector<std::string> problems; // empty when window and model agree
};

StepOutcome CheckedStep(ExplorerDriver& driver, const AssessmentModel& before,
                        const UserEvent& event);

// The fresh window against the model's start.
StepOutcome CheckedStart(ExplorerDriver& driver);

} // namespace glasgow_model
