#pragma once

#include <string_view>

namespace vcl {

// A file built into the program under a name, as the designs and the icon are.
struct TResource {
    std::string_view Name;
    std::string_view Source; // the file it was built from, for messages
    std::string_view Data;
};

// A generated source holds one of these per resource; it registers at start-up.
class TResourceRegistration {
public:
    TResourceRegistration(std::string_view name, std::string_view source, std::string_view data);
};

// Null when no resource of that name was registered.
const TResource* FindRegistered(std::string_view name);

} // namespace vcl
