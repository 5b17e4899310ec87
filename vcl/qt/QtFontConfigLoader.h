#pragma once

#include <pthread.h>
#include <sched.h>

struct _FcConfig;

namespace vcl::qt {

// The user's font configuration, read on a thread of its own while the toolkit starts:
// all of it but the descriptions of the templates not in use, which only configuration
// tools show. Where the configuration names no cache, nothing is read here, and
// fontconfig starts as it always does when the first font is asked for.
class QtFontConfigLoader {
public:
    QtFontConfigLoader();
    ~QtFontConfigLoader(); // waits for the thread, whatever became of the start
    QtFontConfigLoader(const QtFontConfigLoader&) = delete;
    QtFontConfigLoader& operator=(const QtFontConfigLoader&) = delete;

    // Waits for the thread and makes what it read fontconfig's own configuration; false
    // when the thread never ended, and fontconfig cannot be used.
    bool Finish();
    // Waits for the thread and lets what it read go.
    void Abandon();

private:
    static void* Read(void* self);
    bool Join(); // false: the thread is stuck

    _FcConfig* config_ = nullptr; // before the thread, which sets it
    cpu_set_t allowed_{};         // where the process may run
    bool narrowed_ = false;       // the thread starts off its creator's CPU
    pthread_t thread_{};
    bool running_ = false;
    bool stuck_ = false;
};

} // namespace vcl::qt
