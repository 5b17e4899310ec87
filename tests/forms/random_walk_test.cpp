// Thousands of seeded random user events against the model of the two windows.
// GLASGOW_SEED=N picks another walk; a failure prints its seed and the shortest
// sequence of events found that still shows it.

#include "QtAssessmentDriver.h"
#include "model/CheckedStep.h"
#include "model/GlasgowScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

using namespace glasgow_model;

namespace {

std::vector<UserEvent> RandomEvents(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<UserEvent> events;
    for (int i = 0; i < count; ++i) {
        const int roll = pick(100);
        if (roll < 45) {
            const int g = pick(GroupCount);
            events.push_back(PickEvent(g, pick(AnswerCount(g))));
        } else if (roll < 70) {
            events.push_back(PressEvent(static_cast<Button>(pick(ButtonCount))));
        } else if (roll < 90) {
            events.push_back(KeyEvent(static_cast<Key>(pick(KeyCount))));
        } else if (roll < 93) {
            events.push_back(SimpleEvent(Action::MoveOverSurface));
        } else if (roll < 97) {
            events.push_back(MoveOverEvent(static_cast<Spot>(pick(SpotCount))));
        } else {
            events.push_back(SimpleEvent(pick(2) ? Action::SwitchWindow : Action::CloseAbout));
        }
    }
    return events;
}

// An event the user can cause now that does not end the walk; others are passed over, so
// that any part of a walk is a walk too. Exit has its own tests.
bool Applies(const AssessmentModel& model, const UserEvent& e) {
    const std::vector<UserEvent> now = model.Events();
    if (std::find(now.begin(), now.end(), e) == now.end())
        return false;
    AssessmentModel after = model;
    after.Apply(e);
    return !after.Ended();
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems)
        out += p + "; ";
    return out;
}

// The index of the first event after which the window disagrees, or -1.
int FirstFailure(const std::vector<UserEvent>& events, std::string* why = nullptr) {
    QtAssessmentDriver driver;
    StepOutcome out = CheckedStart(driver);
    AssessmentModel model = out.after;
    for (std::size_t i = 0; out.problems.empty() && i < events.size(); ++i) {
        if (!Applies(model, events[i]))
            continue;
        out = CheckedStep(driver, model, events[i]);
        if (!out.problems.empty()) {
            if (why)
                *why = Joined(out.problems);
            return static_cast<int>(i);
        }
        model = out.after;
    }
    if (!out.problems.empty() && why)
        *why = "at the start: " + Joined(out.problems);
    return out.problems.empty() ? -1 : 0;
}

std::vector<UserEvent> Shrink(std::vector<UserEvent> events) {
    events.resize(static_cast<std::size_t>(FirstFailure(events)) + 1);
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= events.size();) {
            std::vector<UserEvent> shorter = events;
            shorter.erase(shorter.begin() + static_cast<long>(at),
                          shorter.begin() + static_cast<long>(at + chunk));
            if (!shorter.empty() && FirstFailure(shorter) >= 0)
                events = shorter;
            else
                at += chunk;
        }
        if (chunk == 1)
            break;
    }
    return events;
}

TEST(RandomWalk, WindowFollowsItsStateTableThroughoutTheWalk) {
    const char* given = std::getenv("GLASGOW_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261218u;
    const std::vector<UserEvent> events = RandomEvents(seed, 3000);
    std::string why;
    if (FirstFailure(events, &why) < 0)
        return;
    const std::vector<UserEvent> shortest = Shrink(events);
    std::ostringstream steps;
    for (const UserEvent& e : shortest)
        steps << "\n  " << Describe(e);
    FirstFailure(shortest, &why);
    FAIL() << "seed " << seed << ": " << why << "after" << steps.str();
}

} // namespace
