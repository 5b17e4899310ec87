/*
 * Looks at one observed view of the windows and collects a line of text for each rule it breaks,
 * going on after the first so that all show together. The rules cover the buttons, the order in
 * which groups open, the result, stray windows, error boxes and the focus. A view of an ended
 * program breaks none.
 */
#include "model/Invariants.h"

#include "model/GlasgowScale.h"

#include <optional>

namespace glasgow_model {

namespace {
struct Shown {
    bool visible;
    bool enabled;
};

// Whether the named control is on screen and enabled; nothing for a name the windows
// do not have.
std::optional<Shown> ControlState(const WindowView& v, const std::string& window,
                                  const std::string& name) {
    // A group's items are matched by prefix, RadioGroup2_ with any ending; they count as visible
    // in all cases and as enabled when their group is.
    if (window == "Form1") {
        for (int g = 0; g < GroupCount; ++g) {
            const std::string prefix = "RadioGroup" + std::to_string(g + 1) + "_";
            if (name.rfind(prefix, 0) == 0)
                return Shown{true, v.groupEnabled[g]};
        }
    }
    if (window == "Form2" && name == "Memo1")
        return Shown{v.aboutVisible, true};
    for (int b = 0; b < ButtonCount; ++b)
        if (ButtonName(static_cast<Button>(b)) == window + "." + name)
            return Shown{v.buttons[b].visible, v.buttons[b].enabled};
    return std::nullopt;
}

void CheckFocus(const WindowView& v, std::vector<std::string>& broken) {
    if (v.focus.empty())
        return;
    // Without a dot, find gives npos and substr returns the whole text, so a bare window name is
    // still compared with the active one.
    const auto dot = v.focus.find('.');
    const std::string window = v.focus.substr(0, dot);
    if (window != v.active)
        broken.push_back("the focus " + v.focus + " is in a window that is not in front");
    if (dot == std::string::npos)
        return; // the bare window
    const auto shown = ControlState(v, window, v.focus.substr(dot + 1));
    if (!shown)
        broken.push_back("the focus is on " + v.focus + ", which is no control of the windows");
    else if (!shown->visible || !shown->enabled)
        broken.push_back(std::string("the focus is on ") +
                         (shown->visible ? "disabled " : "hidden ") + v.focus);
}

void CheckResult(const WindowView& v, int evaluatedTotal, std::vector<std::string>& broken) {
    // A blank result is accepted whatever was evaluated; only a shown one must match.
    if (v.total.empty() && v.verdict.empty() && v.heading.empty())
        return;
    // Must come before the comparison below: Verdict throws for 0.
    if (evaluatedTotal == 0) {
        broken.push_back("a result is shown though nothing has been evaluated");
        return;
    }
    if (v.total != std::to_string(evaluatedTotal) || v.verdict != Verdict(evaluatedTotal) ||
        v.heading != ResultHeading)
        broken.push_back("the result is not the evaluated answers' total " +
                         std::to_string(evaluatedTotal) + " with its heading and verdict");
}
} // namespace

std::vector<std::string> BrokenInvariants(const WindowView& v, int evaluatedTotal) {
    std::vector<std::string> broken;
    if (v.ended)
        return broken;
    if (v.buttons[static_cast<int>(Button::Evaluate)].visible &&
        v.buttons[static_cast<int>(Button::Clear)].visible)
        broken.push_back("Evaluate and Clear are both shown");
    // Starts at 1, as the first group has none before it. Each neighbouring pair is checked, so a
    // chain of open groups needs answers all the way.
    for (int g = 1; g < GroupCount; ++g)
        if (v.groupEnabled[g] && v.itemIndex[g - 1] < 0)
            broken.push_back("RadioGroup" + std::to_string(g + 1) +
                             " is enabled before RadioGroup" + std::to_string(g) +
                             " has an answer");
    CheckResult(v, evaluatedTotal, broken);
    if (v.otherWindows > 0)
        broken.push_back(std::to_string(v.otherWindows) + " window(s) besides the two");
    for (const std::string& e : v.errors)
        broken.push_back("an error box: " + e);
    CheckFocus(v, broken);
    return broken;
}

} // namespace glasgow_model
