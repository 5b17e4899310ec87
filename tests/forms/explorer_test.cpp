// Every reachable state of both windows and every event a user can cause in each, on the
// Qt backend with real input, against the model. The work is in two halves that ctest runs
// side by side; the states within four and within three events of a fresh window are
// explored here too. What the Windows stage explores (the states within four events, and each
// half whole) is recorded for comparing the two backends line by line, and so are the halves
// within seven and the states within three, for Win32 runs by hand. Exit and the main
// window's close end the program and are left out; the forms tests check them.

#include "QtAssessmentDriver.h"
#include "model/Explorer.h"

#include <gtest/gtest.h>

#include <iostream>

using glasgow_model::Explorer;

namespace {

void Explore(const char* what, int depthLimit, Explorer::Half half,
             glasgow_model::Copying copying = glasgow_model::Copying::Checked,
             bool record = false) {
    QtAssessmentDriver driver;
    Explorer explorer(driver, depthLimit, half, copying);
    const glasgow_model::ExplorerResult result = explorer.Run();
    std::cout << "Qt, " << what << ": " << glasgow_model::Numbers(result) << std::endl;
    if (record)
        glasgow_model::RecordDigests(result);
    if (result.failure)
        FAIL() << glasgow_model::Describe(*result.failure);
    EXPECT_EQ(result.states, result.planned) << "states the model reaches went unseen";
}

TEST(Explorer, StatesAroundAFreshWindow) {
    Explore("the states before the banner goes", -1, Explorer::Half::BannerShown,
            glasgow_model::Copying::LeftOut, true);
}

TEST(Explorer, StatesAfterTheBannerGoes) {
    Explore("the events that take the banner, and what follows", -1, Explorer::Half::BannerGone,
            glasgow_model::Copying::LeftOut, true);
}

// As scripts/win32-explore.sh has them when asked for seven events.
TEST(Explorer, StatesAroundAFreshWindowWithinSevenEvents) {
    Explore("the states before the banner goes, within seven events", 7,
            Explorer::Half::BannerShown, glasgow_model::Copying::LeftOut, true);
}

TEST(Explorer, StatesAfterTheBannerGoesWithinSevenEvents) {
    Explore("the events that take the banner, and what follows, within seven events", 7,
            Explorer::Half::BannerGone, glasgow_model::Copying::LeftOut, true);
}

// As scripts/win32-explore.sh has it in the Windows stage.
TEST(Explorer, StatesNearAFreshWindow) {
    Explore("within four events of a fresh window", 4, Explorer::Half::Both,
            glasgow_model::Copying::Checked, true);
}

// As tests/win32/explorer_test.cpp has it unless told otherwise.
TEST(Explorer, StatesWithinThreeEvents) {
    Explore("within three events of a fresh window", 3, Explorer::Half::Both,
            glasgow_model::Copying::Checked, true);
}

} // namespace
