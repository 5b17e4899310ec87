#include "vcl/Contrast.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {
constexpr double MinimumRatio = 4.5;
// The classic scheme's button face (192, 192, 192), which the designs' colours were
// chosen against: red on it is 2.2:1, and a scheme that leaves red no worse keeps it.
constexpr TColor ClassicFace = 0xC0C0C0;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}
} // namespace

double ContrastRatio(TColor a, TColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableTextColor(TColor design, TColor face, bool highContrast) {
    if (IsSystemColor(design))
        return design;
    const double ratio = ContrastRatio(design, face);
    if (ratio >= MinimumRatio)
        return design;
    if (!highContrast && ratio >= ContrastRatio(design, ClassicFace))
        return design;
    return clWindowText;
}

} // namespace vcl
