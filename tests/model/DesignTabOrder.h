#pragma once

// The tab order a form's design gives, read from the design's text as the program reads it
// at start: the model takes its rings from there, not from a copy of its own.

#include <string>
#include <string_view>
#include <vector>

namespace glasgow_model {

// The designs the program is built with, as text.
extern const std::string_view MainDesign;  // forms/Unit1.dfm
extern const std::string_view AboutDesign; // forms/Unit2.dfm

// The form's controls that can hold the focus, "Form1.RadioGroup1" and so on, in tab order:
// by TabOrder, a control without one at its place of creation, equal ones as created.
// Throws std::runtime_error, naming `source` and the line, for a control of a class the
// model does not know.
std::vector<std::string> DesignTabOrder(std::string_view design, std::string_view source);

} // namespace glasgow_model
