#pragma once

// What the two windows show at one moment, as plain values a driver reads off a backend
// and the model predicts.

#include "model/UserEvent.h"

#include <array>
#include <string>
#include <vector>

namespace glasgow_model {

struct ButtonView {
    bool visible = false;
    bool enabled = false;

    bool operator==(const ButtonView&) const = default;
};

struct WindowView {
    std::array<int, GroupCount> itemIndex{-1, -1, -1}; // the layer's ItemIndex
    std::array<int, GroupCount> checked{-1, -1, -1};   // the check mark shown; -2 for several
    std::array<bool, GroupCount> groupEnabled{};
    // How often each group told the program of a new answer (its OnClick) during the last
    // event: the program's handlers see what the user chose, and only that.
    std::array<int, GroupCount> groupClicks{};
    std::array<ButtonView, ButtonCount> buttons{}; // indexed by Button
    std::string total, verdict, heading;           // Label1, Label2, Label3
    bool banner = false;                           // Label4
    // The system clipboard's text, as another program would paste it.
    std::string clipboard;
    bool aboutVisible = false;
    std::string active; // the window in front: "Form1", "Form2" or empty
    // The control with the keyboard focus, by window and design name ("Form1.RadioGroup1_0",
    // "Form2.Button1"), a bare window's name when no control has it, or empty.
    std::string focus;
    int otherWindows = 0;                   // shown top-level windows besides the two
    std::vector<std::string> errors;        // what handlers threw, which an error box would show
    std::vector<std::string> layerMismatch; // where the layer's state and the screen differ
    bool ended = false;                     // the program was asked to end

    bool operator==(const WindowView&) const = default;
};

// One line per difference, "what: expected X, shown Y"; empty when they agree. All but the
// ending is left out once the program ended.
std::vector<std::string> Differences(const WindowView& expected, const WindowView& shown);

// The whole view on a few lines, for a failure's report.
std::string Summary(const WindowView& view);

} // namespace glasgow_model
