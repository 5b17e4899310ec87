#pragma once

// What must hold in every state, whatever the event that led there.

#include "model/WindowView.h"

#include <string>
#include <vector>

namespace glasgow_model {

// One line per rule the view breaks. evaluatedTotal: the total of the answers evaluated
// last, 0 when nothing has been evaluated since the window was fresh or cleared.
std::vector<std::string> BrokenInvariants(const WindowView& view, int evaluatedTotal);

} // namespace glasgow_model
