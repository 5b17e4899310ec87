// The states of both windows, every event a user can cause in each, on the Win32 backend
// under Wine, against the same model as on Qt. Under Wine an event costs about a
// millisecond, so all 81,592 states take over an hour: the Windows stage explores those
// within four events of a fresh window. GLASGOW_EXPLORE_DEPTH=N sets another bound (-1 for
// none), and GLASGOW_EXPLORE_PART=around or rest takes one of the two parts the Qt tests
// split the whole into, so that two processes can share it. Exit and the main window's
// close end the program and are left out.

#include "Win32AssessmentDriver.h"
#include "model/Explorer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

using glasgow_model::Explorer;

TEST(Win32Explorer, EveryStateNearAFreshWindowFollowsTheModel) {
    const char* depth = std::getenv("GLASGOW_EXPLORE_DEPTH");
    const char* part = std::getenv("GLASGOW_EXPLORE_PART");
    const std::string which = part ? part : "";
    ASSERT_TRUE(which.empty() || which == "around" || which == "rest")
        << "GLASGOW_EXPLORE_PART is around or rest, not " << which;
    Win32AssessmentDriver driver;
    Explorer explorer(driver, depth ? std::atoi(depth) : 4,
                      which == "around" ? Explorer::Part::AroundFresh
                      : which == "rest" ? Explorer::Part::Rest
                                        : Explorer::Part::Whole);
    const glasgow_model::ExplorerResult result = explorer.Run();
    std::cout << "Win32: " << glasgow_model::Numbers(result) << std::endl;
    glasgow_model::RecordDigests(result);
    if (result.failure)
        FAIL() << glasgow_model::Describe(*result.failure);
    EXPECT_EQ(result.states, result.planned) << "states the model reaches went unseen";
}
