#pragma once

#include "vcl/TFont.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

// Which charset a window asks the platform for with each of its faces. A design's
// charset (DEFAULT_CHARSET: the system's code page) may give a variant of the face
// without the window's letters, as on a Western or Chinese Windows; the platform's font
// mapper weighs the charset first, so asking for the letters' own picks a face that
// shows them. Each face is decided once, the first time the window needs it.
class TCharsetChoice {
public:
    struct TFace {
        TFont Font;           // as first asked for, the design's charset
        TFontCharset Charset; // the one shown
        std::string Missing;  // what no charset showed; empty when one did
    };

    // The font's own charset where the platform shows `texts()` in it; else the first
    // fallback that shows them all; else the font's own again (Lacking names it then).
    TFontCharset For(const TFont& font, const std::function<std::string()>& texts);
    // The first face none of whose charsets shows its texts; null when there is none.
    const TFace* Lacking() const;

    // Name, weight, slant and charset: what decides which letters a face has.
    static bool SameFace(const TFont& a, const TFont& b);

private:
    std::vector<TFace> faces_;
};

} // namespace vcl
