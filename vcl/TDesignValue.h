#pragma once

#include "vcl/Graphics.h"
#include "vcl/TFont.h"

#include <string>
#include <vector>

namespace vcl {

// The kinds of name a design may give as a value, each with its table of names.
enum class TNameKind { Boolean, Colour, Cursor, Charset, FontStyle, BorderIcon, ScrollStyle };

// One property value as a design writes it. The As... readers throw EReadError
// for a value of the wrong kind or an unknown identifier.
class TDesignValue {
public:
    enum class TKind { Integer, String, Identifier, Set, List };

    static TDesignValue Integer(long long value);
    static TDesignValue String(std::string text);
    static TDesignValue Identifier(std::string name);
    static TDesignValue Set(std::vector<std::string> names);
    static TDesignValue List(std::vector<std::string> strings);

    TKind Kind() const { return kind_; }
    int AsInteger() const;
    std::string AsString() const;
    std::string AsIdentifier() const;
    bool AsBoolean() const;
    const std::vector<std::string>& AsStrings() const;
    TColor AsColor() const;
    TCursor AsCursor() const;
    TFontCharset AsCharset() const;
    TFontStyles AsFontStyles() const;
    // A name of that kind, as its value.
    long long AsName(TNameKind kind) const;
    // A set of names of that kind, as the or of their values.
    unsigned AsSetOf(TNameKind kind) const;

private:
    TKind kind_ = TKind::Integer;
    long long integer_ = 0;
    std::string text_;
    std::vector<std::string> items_;
};

} // namespace vcl
