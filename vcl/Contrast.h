#pragma once

#include "vcl/Graphics.h"

namespace vcl {

// The contrast ratio of two plain colours (0x00BBGGRR), from 1 to 21, as readability
// guidelines measure it from their relative luminance.
double ContrastRatio(TColor a, TColor b);

// The colour a text of the design's colour is shown in, on a face of the colour `face`
// (plain, as the system paints it now). A fixed colour that the system's colours leave
// below 4.5:1 against the face, and harder to read than on the classic face the designs
// were drawn on, takes the system's text colour (clWindowText); under the system's high
// contrast setting every fixed colour below 4.5:1 does. A system colour stays itself.
TColor ReadableTextColor(TColor design, TColor face, bool highContrast);

} // namespace vcl
