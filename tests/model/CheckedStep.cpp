/*
 * Runs one event through both the model and the window and gathers their differences together with
 * broken invariants. The caller's model is left untouched: the advanced copy travels in the
 * outcome, to be adopted only if there are no problems.
 */
#include "model/CheckedStep.h"

#include "model/Invariants.h"

namespace glasgow_model {

namespace {
StepOutcome Compare(AssessmentModel after, WindowView shown) {
    StepOutcome out{std::move(after), {}, std::move(shown), {}};
    // Read from out.after, as the parameter has been moved from.
    out.expected = out.after.ExpectedView();
    out.problems = Differences(out.expected, out.shown);
    for (std::string& broken : BrokenInvariants(out.shown, out.after.EvaluatedTotal()))
        out.problems.push_back("invariant: " + broken);
    return out;
}
} // namespace

StepOutcome CheckedStep(ExplorerDriver& driver, const AssessmentModel& before,
                        const UserEvent& event) {
    AssessmentModel after = before;
    after.Apply(event);
    driver.Apply(event);
    return Compare(std::move(after), driver.Observe());
}

StepOutcome CheckedStart(ExplorerDriver& driver) {
    return Compare(AssessmentModel{}, driver.Observe());
}

} // namespace glasgow_model
