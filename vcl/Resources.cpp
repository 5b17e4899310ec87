/*
 * Keeps a table of built-in resources, filled by constructors and read by name.
 */
#include "vcl/Resources.h"

#include <map>

namespace vcl {

namespace {
std::map<std::string_view, TResource>& Registry() {
    // Made on first use, so static registrations work in whatever order they run.
    static std::map<std::string_view, TResource> registry;
    return registry;
}
} // namespace

TResourceRegistration::TResourceRegistration(std::string_view name, std::string_view source,
                                             std::string_view data) {
    // A repeated name replaces the entry. The views' characters must outlive the table.
    Registry()[name] = TResource{name, source, data};
}

const TResource* FindRegistered(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

} // namespace vcl
