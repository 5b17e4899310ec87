#include "vcl/qt/QtFontConfigLoader.h"

#include "vcl/qt/QtStartupGuard.h"

#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <ctime>

namespace vcl::qt {

namespace {
// Eight times what reading Debian's configuration was measured to use.
constexpr std::size_t stackSize = 1024 * 1024;

// As fontconfig's own start reads it, less the templates' descriptions.
FcConfig* ReadUserConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    bool ok = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (ok) {
        FcStrList* caches = FcConfigGetCacheDirs(config);
        ok = caches && FcStrListNext(caches);
        if (caches)
            FcStrListDone(caches);
    }
    if (ok)
        ok = FcConfigBuildFonts(config);
    if (!ok) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}
} // namespace

// A new thread is often queued on its creator's CPU, where it would take turns with the
// toolkit's start instead of running beside it: it starts on another one, then may go
// wherever the process may.
QtFontConfigLoader::QtFontConfigLoader() {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return;
    cpu_set_t others;
    if (sched_getaffinity(0, sizeof allowed_, &allowed_) == 0 && CPU_COUNT(&allowed_) > 1) {
        const int here = sched_getcpu();
        others = allowed_;
        if (here >= 0 && here < CPU_SETSIZE && CPU_ISSET(here, &others)) {
            CPU_CLR(here, &others);
            narrowed_ = pthread_attr_setaffinity_np(&attr, sizeof others, &others) == 0;
        }
    }
    // A stack of its own size: the default follows RLIMIT_STACK, which may be far smaller
    // than fontconfig's parser needs (ulimit -s 64) or far larger than it ever uses.
    pthread_attr_setstacksize(&attr, stackSize);
    running_ = pthread_create(&thread_, &attr, Read, this) == 0;
    pthread_attr_destroy(&attr);
}

void* QtFontConfigLoader::Read(void* self) {
    auto* loader = static_cast<QtFontConfigLoader*>(self);
    startup::NoteFontThread(gettid());
    if (loader->narrowed_)
        sched_setaffinity(0, sizeof loader->allowed_, &loader->allowed_);
    loader->config_ = ReadUserConfiguration();
    return nullptr;
}

// The read takes milliseconds. One that has not ended after seconds is stuck inside
// fontconfig (on a lock it kept after a failed allocation), and so would be anything
// else that asked fontconfig: the thread is left, and the caller told.
bool QtFontConfigLoader::Join() {
    if (!running_)
        return !stuck_;
    running_ = false;
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += 10;
    stuck_ = pthread_timedjoin_np(thread_, nullptr, &deadline) != 0;
    return !stuck_;
}

QtFontConfigLoader::~QtFontConfigLoader() {
    Abandon();
}

bool QtFontConfigLoader::Finish() {
    if (!Join())
        return false;
    if (config_)
        FcConfigSetCurrent(config_); // takes a reference of its own
    Abandon();
    return true;
}

void QtFontConfigLoader::Abandon() {
    if (!Join())
        return; // what it holds is the stuck thread's
    if (config_) {
        FcConfigDestroy(config_);
        config_ = nullptr;
    }
}

} // namespace vcl::qt
