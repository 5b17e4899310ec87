#include "vcl/qt/QtFontConfigLoader.h"

#include <fontconfig/fontconfig.h>

namespace vcl::qt {

namespace {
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

QtFontConfigLoader::QtFontConfigLoader() : thread_([this] { config_ = ReadUserConfiguration(); }) {}

QtFontConfigLoader::~QtFontConfigLoader() {
    Abandon();
}

void QtFontConfigLoader::Finish() {
    if (thread_.joinable())
        thread_.join();
    if (config_)
        FcConfigSetCurrent(config_); // takes a reference of its own
    Abandon();
}

void QtFontConfigLoader::Abandon() {
    if (thread_.joinable())
        thread_.join();
    if (config_) {
        FcConfigDestroy(config_);
        config_ = nullptr;
    }
}

} // namespace vcl::qt
