/*
 * Reads a form's text design line by line and returns the names of the controls that can hold the
 * focus, in tab order. Nesting is followed by counting "object" and "end" lines: depth 1 is the
 * form, depth 2 its controls. Each control that takes the focus becomes a Stop, whose order a
 * later TabOrder line may replace before the final sort.
 */
#include "model/DesignTabOrder.h"

#include <algorithm>
#include <stdexcept>

namespace glasgow_model {

namespace {
std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

struct Stop {
    std::string name;
    int tabOrder;
};
} // namespace

std::vector<std::string> DesignTabOrder(std::string_view design, std::string_view source) {
    std::string form;
    std::vector<Stop> stops;
    int depth = 0;
    bool inStop = false; // the object open at depth 2 holds the focus
    int lineNumber = 0;
    for (std::size_t at = 0; at < design.size();) {
        // Without a final newline find gives npos, so min ends the last line at the text's end; at
        // then lies one past it and the loop stops.
        const std::size_t end = std::min(design.find('\n', at), design.size());
        const std::string_view line = Trimmed(design.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error(std::string(source) + ":" + std::to_string(lineNumber) + ": " +
                                     what);
        };
        if (line.rfind("object ", 0) == 0) {
            const auto colon = line.find(':');
            if (colon == std::string_view::npos)
                fail("an object without a class");
            const std::string name(Trimmed(line.substr(7, colon - 7)));
            const std::string_view cls = Trimmed(line.substr(colon + 1));
            ++depth;
            if (depth == 1) {
                form = name;
            } else if (depth == 2) {
                inStop = cls == "TButton" || cls == "TRadioGroup" || cls == "TMemo";
                // The size is taken before the push, so the third stop starts with tab order 2,
                // and keeps it if no TabOrder line follows.
                if (inStop)
                    stops.push_back({form + "." + name, static_cast<int>(stops.size())});
                else if (cls != "TLabel")
                    fail("a control of class " + std::string(cls) + ", unknown to the model");
            } else {
                fail(name + ", a control inside another, which the model does not follow");
            }
        } else if (line == "end") {
            --depth;
            // Properties up to the next object belong to no stop, so a TabOrder there is ignored.
            inStop = false;
        } else if (inStop && depth == 2 && line.rfind("TabOrder = ", 0) == 0) {
            stops.back().tabOrder = std::stoi(std::string(line.substr(11)));
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.tabOrder < b.tabOrder; });
    std::vector<std::string> names;
    for (const Stop& s : stops)
        names.push_back(s.name);
    return names;
}

} // namespace glasgow_model
