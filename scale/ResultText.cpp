#include "scale/ResultText.h"

namespace {

// Latin and Cyrillic capitals (Ё included) to their small letters, in UTF-8; the first
// letter is kept as it is where asked.
std::string Lowered(std::string_view text, bool keepFirst) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool keep = keepFirst && out.empty();
        if (c >= 'A' && c <= 'Z' && !keep) {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xD0 && i + 1 < text.size() && !keep) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x90 && d <= 0x9F) { // А..П to а..п
                out += '\xD0';
                out += static_cast<char>(d + 0x20);
            } else if (d >= 0xA0 && d <= 0xAF) { // Р..Я to р..я
                out += '\xD1';
                out += static_cast<char>(d - 0x20);
            } else if (d == 0x81) { // Ё to ё
                out += "\xD1\x91";
            } else {
                out += text.substr(i, 2);
            }
            ++i;
        } else {
            // A whole character, however many bytes it takes.
            std::size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                ++n;
            out += text.substr(i, n);
            i += n - 1;
        }
    }
    return out;
}

std::string Sentence(std::string_view text) {
    std::string out(text);
    if (out.empty() || (out.back() != '.' && out.back() != '!' && out.back() != '?'))
        out += '.';
    return out;
}

} // namespace

std::string ResultLine(std::string_view heading, std::string_view total, std::string_view verdict,
                       std::span<const TAnsweredGroup> groups) {
    std::string line =
        Sentence(std::string(heading) + " " + std::string(total)) + " " + Sentence(verdict);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        line += i == 0 ? " " : "; ";
        line += Lowered(groups[i].Heading, i == 0) + ": " + Lowered(groups[i].Answer, false) +
                " (" + std::to_string(groups[i].Points) + ")";
    }
    if (!groups.empty())
        line += '.';
    return line;
}
