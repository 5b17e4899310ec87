/*
 * Picks a charset for each face by asking the backend which characters of the window's text it
 * lacks. For measures only a face not yet in faces_ and records the outcome there; Lacking
 * searches the same list for a face left with missing characters.
 */
#include "vcl/TCharsetChoice.h"

#include "vcl/backend/Peers.h"

#include <algorithm>

namespace vcl {

namespace {
// The windows' texts are Russian: the Cyrillic code page's charset has them all.
constexpr TFontCharset Fallbacks[] = {RUSSIAN_CHARSET};
} // namespace

bool TCharsetChoice::SameFace(const TFont& a, const TFont& b) {
    const auto style = [](const TFont& f) {
        return std::pair{f.Style.Contains(TFontStyle::fsBold),
                         f.Style.Contains(TFontStyle::fsItalic)};
    };
    // Height and colour are left out, so all sizes of one font share an entry.
    return a.Name == b.Name && style(a) == style(b) && a.Charset == b.Charset;
}

TFontCharset TCharsetChoice::For(const TFont& font, const std::function<std::string()>& texts) {
    const auto known = std::find_if(faces_.begin(), faces_.end(),
                                    [&](const TFace& f) { return SameFace(f.Font, font); });
    if (known != faces_.end())
        return known->Charset;
    const std::string text = texts();
    TFace face{font, font.Charset, Backend().MissingCharacters(font, text)};
    for (const TFontCharset fallback : Fallbacks) {
        if (face.Missing.empty())
            break;
        TFont other = font;
        other.Charset = fallback;
        // A fallback counts only if it shows the whole text; otherwise the design's charset and
        // its missing characters stay.
        if (fallback != font.Charset && Backend().MissingCharacters(other, text).empty()) {
            face.Charset = fallback;
            face.Missing.clear();
        }
    }
    faces_.push_back(face);
    return face.Charset;
}

const TCharsetChoice::TFace* TCharsetChoice::Lacking() const {
    const auto lacking = std::find_if(faces_.begin(), faces_.end(),
                                      [](const TFace& f) { return !f.Missing.empty(); });
    // Points into the vector, so a later For that adds a face can invalidate it.
    return lacking == faces_.end() ? nullptr : &*lacking;
}

} // namespace vcl
