// The states of both windows, every event a user can cause in each, on the Win32 backend
// under Wine, against the same model as on Qt. Under Wine an event costs about a
// millisecond of the program's own handling, so all 81,592 states take over an hour of a
// CPU: the Windows stage (scripts/win32-explore.sh) shares them out among processes on CPUs
// of their own. GLASGOW_EXPLORE_DEPTH=N sets the bound (3 unless set; -1 for none),
// GLASGOW_EXPLORE_HALF=banner-shown or banner-gone takes one of the two halves the Qt tests
// split the whole into, without Ctrl+C as there, and GLASGOW_EXPLORE_SHARE=K/N the K-th of
// N shares of it (counted from 0). Exit and the main window's close end the program and
// are left out. Each run says where its time went.

#include "Win32AssessmentDriver.h"
#include "Win32Times.h"
#include "model/Explorer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

using glasgow_model::Explorer;

namespace {
// The driver, with the time it takes charged to what it does.
class TimedDriver final : public glasgow_model::ExplorerDriver {
public:
    explicit TimedDriver(glasgow_model::ExplorerDriver& driver) : driver_(driver) {}
    void Reset() override {
        win32_times::Timing t(win32_times::Reset);
        driver_.Reset();
    }
    void ResetFully() override {
        win32_times::Timing t(win32_times::Reset);
        driver_.ResetFully();
    }
    void Apply(const glasgow_model::UserEvent& event) override { driver_.Apply(event); }
    glasgow_model::WindowView Observe() override {
        win32_times::Timing t(win32_times::Observe);
        return driver_.Observe();
    }

private:
    glasgow_model::ExplorerDriver& driver_;
};
} // namespace

TEST(Win32Explorer, EveryStateNearAFreshWindowFollowsTheModel) {
    const char* depth = std::getenv("GLASGOW_EXPLORE_DEPTH");
    const char* half = std::getenv("GLASGOW_EXPLORE_HALF");
    const std::string which = half ? half : "";
    ASSERT_TRUE(which.empty() || which == "banner-shown" || which == "banner-gone")
        << "GLASGOW_EXPLORE_HALF is banner-shown or banner-gone, not " << which;
    Explorer::Share share;
    if (const char* part = std::getenv("GLASGOW_EXPLORE_SHARE"); part && *part) {
        char slash = 0;
        std::istringstream in(part);
        ASSERT_TRUE(in >> share.index >> slash >> share.count && slash == '/' && in.peek() == EOF)
            << "GLASGOW_EXPLORE_SHARE is K/N, not " << part;
    }
    Win32AssessmentDriver win32;
    TimedDriver driver(win32);
    // The halves leave Ctrl+C out, as on Qt: with it the whole graph is nine times larger.
    Explorer explorer(
        driver, depth ? std::atoi(depth) : 3,
        which == "banner-shown"  ? Explorer::Half::BannerShown
        : which == "banner-gone" ? Explorer::Half::BannerGone
                                 : Explorer::Half::Both,
        which.empty() ? glasgow_model::Copying::Checked : glasgow_model::Copying::LeftOut, share);
    const glasgow_model::ExplorerResult result = explorer.Run();
    std::cout << "Win32: " << glasgow_model::Numbers(result) << std::endl;
    std::cout << "Win32, where the time went:\n"
              << win32_times::Table(static_cast<long long>(result.transitions)) << std::flush;
    glasgow_model::RecordDigests(result);
    if (result.failure)
        FAIL() << glasgow_model::Describe(*result.failure);
    EXPECT_EQ(result.states, result.planned) << "states the model reaches went unseen";
}
