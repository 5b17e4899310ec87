#pragma once

#include "vcl/Keys.h"

#include <string>
#include <string_view>

namespace vcl {

// A caption as it is shown. In every caption (buttons, labels, group captions and their
// items) an `&` marks the character after it as the access key, shown underlined, and
// `&&` stands for one `&`.
struct TShownCaption {
    std::string Text;   // without the marks
    int AccessKey = -1; // the byte of Text where the marked character starts, or -1
    bool operator==(const TShownCaption&) const = default;
};

TShownCaption ShownCaption(std::string_view caption);

// Whether key, a letter or a digit, is the caption's access key; case does not count.
bool IsAccel(Word key, std::string_view caption);

} // namespace vcl
