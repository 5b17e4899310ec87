#include "vcl/AccessKey.h"

#include <cctype>

namespace vcl {

TShownCaption ShownCaption(std::string_view caption) {
    TShownCaption shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown.Text += caption[i];
            continue;
        }
        if (++i == caption.size())
            break; // a mark with nothing after it marks nothing
        // The first mark counts; a later one is only dropped, as on the platform.
        if (caption[i] != '&' && shown.AccessKey < 0)
            shown.AccessKey = static_cast<int>(shown.Text.size());
        shown.Text += caption[i];
    }
    return shown;
}

bool IsAccel(Word key, std::string_view caption) {
    const TShownCaption shown = ShownCaption(caption);
    if (shown.AccessKey < 0 || !IsCharKey(key))
        return false;
    const auto c =
        static_cast<unsigned char>(shown.Text[static_cast<std::size_t>(shown.AccessKey)]);
    return std::toupper(c) == key;
}

} // namespace vcl
