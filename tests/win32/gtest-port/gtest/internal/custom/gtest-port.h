// GoogleTest's own hook for a platform's additions, found before its empty default.
// The win32 thread model of MinGW-w64's GCC 12 has no std::mutex or
// std::condition_variable; GoogleTest needs them only for Notification, a helper of its
// own threading tests, which ours never run. A flag in its place lets it build there.
#ifndef GLASGOW_GTEST_CUSTOM_PORT_H
#define GLASGOW_GTEST_CUSTOM_PORT_H

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    void Notify() { notified_ = true; }
    void WaitForNotification() {
        while (!notified_) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

} // namespace testing::internal

#endif
