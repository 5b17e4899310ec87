/*
 * Holds one value of a design as a tagged record and turns it into the type a property wants. A
 * factory for each kind sets the tag and the one field that goes with it; the readers check the
 * tag before they use that field. Names are resolved late, against one table, because a word gets
 * its value only once the property asks for a kind of name. What is refused is thrown as
 * EReadError without a line, which the design reader adds.
 */
#include "vcl/TDesignValue.h"

#include "vcl/Exceptions.h"

#include <limits>

namespace vcl {

namespace {
const char* KindName(TDesignValue::TKind kind) {
    switch (kind) {
    case TDesignValue::TKind::Integer:
        return "a number";
    case TDesignValue::TKind::String:
        return "a string";
    case TDesignValue::TKind::Identifier:
        return "a name";
    case TDesignValue::TKind::Set:
        return "a set";
    case TDesignValue::TKind::List:
        return "a list of strings";
    }
    return "a value";
}

// One row of the table. The kind is part of the key, and Value is wide enough to hold a colour, a
// cursor or a style bit alike.
struct TName {
    TNameKind Kind;
    const char* Name;
    long long Value;
};

// Every name a design may give as a value.
constexpr TName Names[] = {
    {TNameKind::Boolean, "False", 0},
    {TNameKind::Boolean, "True", 1},
    {TNameKind::Colour, "clBlack", clBlack},
    {TNameKind::Colour, "clRed", clRed},
    {TNameKind::Colour, "clBlue", clBlue},
    {TNameKind::Colour, "clNavy", clNavy},
    {TNameKind::Colour, "clWhite", clWhite},
    {TNameKind::Colour, "clWindowText", clWindowText},
    {TNameKind::Colour, "clBtnFace", clBtnFace},
    {TNameKind::Colour, "clInfoBk", clInfoBk},
    {TNameKind::Cursor, "crDefault", crDefault},
    {TNameKind::Cursor, "crHandPoint", crHandPoint},
    {TNameKind::Charset, "ANSI_CHARSET", ANSI_CHARSET},
    {TNameKind::Charset, "DEFAULT_CHARSET", DEFAULT_CHARSET},
    {TNameKind::Charset, "RUSSIAN_CHARSET", RUSSIAN_CHARSET},
    {TNameKind::FontStyle, "fsBold", static_cast<long long>(TFontStyle::fsBold)},
    {TNameKind::FontStyle, "fsItalic", static_cast<long long>(TFontStyle::fsItalic)},
    {TNameKind::FontStyle, "fsUnderline", static_cast<long long>(TFontStyle::fsUnderline)},
    {TNameKind::FontStyle, "fsStrikeOut", static_cast<long long>(TFontStyle::fsStrikeOut)},
    {TNameKind::BorderIcon, "biSystemMenu", static_cast<long long>(TBorderIcon::biSystemMenu)},
    {TNameKind::BorderIcon, "biMinimize", static_cast<long long>(TBorderIcon::biMinimize)},
    {TNameKind::BorderIcon, "biMaximize", static_cast<long long>(TBorderIcon::biMaximize)},
    {TNameKind::ScrollStyle, "ssNone", static_cast<long long>(TScrollStyle::ssNone)},
    {TNameKind::ScrollStyle, "ssHorizontal", static_cast<long long>(TScrollStyle::ssHorizontal)},
    {TNameKind::ScrollStyle, "ssVertical", static_cast<long long>(TScrollStyle::ssVertical)},
    {TNameKind::ScrollStyle, "ssBoth", static_cast<long long>(TScrollStyle::ssBoth)},
};

const char* KindName(TNameKind kind) {
    switch (kind) {
    case TNameKind::Boolean:
        return "boolean";
    case TNameKind::Colour:
        return "colour";
    case TNameKind::Cursor:
        return "cursor";
    case TNameKind::Charset:
        return "charset";
    case TNameKind::FontStyle:
        return "font style";
    case TNameKind::BorderIcon:
        return "border icon";
    case TNameKind::ScrollStyle:
        return "scroll style";
    }
    return "name";
}

// A linear search by kind and exact, case-sensitive name: "true" is unknown, and so is "clRed"
// when a cursor is asked for. Throwing on failure leaves zero free to be a valid result, as it is
// for False.
long long Lookup(TNameKind kind, const std::string& name) {
    for (const TName& n : Names)
        if (n.Kind == kind && name == n.Name)
            return n.Value;
    throw EReadError("unknown " + std::string(KindName(kind)) + " \"" + name + "\"");
}
} // namespace

TDesignValue TDesignValue::Integer(long long value) {
    TDesignValue v;
    v.kind_ = TKind::Integer;
    v.integer_ = value;
    return v;
}

TDesignValue TDesignValue::String(std::string text) {
    TDesignValue v;
    v.kind_ = TKind::String;
    v.text_ = std::move(text);
    return v;
}

TDesignValue TDesignValue::Identifier(std::string name) {
    TDesignValue v;
    v.kind_ = TKind::Identifier;
    v.text_ = std::move(name);
    return v;
}

TDesignValue TDesignValue::Set(std::vector<std::string> names) {
    TDesignValue v;
    v.kind_ = TKind::Set;
    v.items_ = std::move(names);
    return v;
}

TDesignValue TDesignValue::List(std::vector<std::string> strings) {
    TDesignValue v;
    v.kind_ = TKind::List;
    v.items_ = std::move(strings);
    return v;
}

static void Expect(const TDesignValue& v, TDesignValue::TKind kind) {
    if (v.Kind() != kind)
        throw EReadError(std::string("expected ") + KindName(kind) + ", found " +
                         KindName(v.Kind()));
}

int TDesignValue::AsInteger() const {
    Expect(*this, TKind::Integer);
    // Compared as long long before the cast, which would otherwise silently change the number:
    // $80000000 is 2147483648, one above the largest 32-bit int, and is refused.
    if (integer_ < std::numeric_limits<int>::min() || integer_ > std::numeric_limits<int>::max())
        throw EReadError("number out of range");
    return static_cast<int>(integer_);
}

std::string TDesignValue::AsString() const {
    Expect(*this, TKind::String);
    return text_;
}

std::string TDesignValue::AsIdentifier() const {
    Expect(*this, TKind::Identifier);
    return text_;
}

bool TDesignValue::AsBoolean() const {
    // False is 0 in the table and True is 1. A number is refused, so 1 does not stand for True.
    return AsName(TNameKind::Boolean) != 0;
}

// The reference points into this value and lasts no longer than it does.
const std::vector<std::string>& TDesignValue::AsStrings() const {
    Expect(*this, TKind::List);
    return items_;
}

TColor TDesignValue::AsColor() const {
    // A colour may be a number or a name. The range covers 32 unsigned bits, more than AsInteger
    // takes, so $FF000000 passes here while a negative number is refused.
    if (kind_ == TKind::Integer) {
        if (integer_ < 0 || integer_ > 0xFFFFFFFFLL)
            throw EReadError("colour out of range");
        return static_cast<TColor>(integer_);
    }
    return static_cast<TColor>(AsName(TNameKind::Colour));
}

TCursor TDesignValue::AsCursor() const {
    return static_cast<TCursor>(AsName(TNameKind::Cursor));
}

TFontCharset TDesignValue::AsCharset() const {
    return static_cast<TFontCharset>(AsName(TNameKind::Charset));
}

TFontStyles TDesignValue::AsFontStyles() const {
    // The table values of the styles are the bits themselves, so [fsBold, fsUnderline] gives 1 | 4
    // = 5.
    return {AsSetOf(TNameKind::FontStyle)};
}

long long TDesignValue::AsName(TNameKind kind) const {
    return Lookup(kind, AsIdentifier());
}

unsigned TDesignValue::AsSetOf(TNameKind kind) const {
    Expect(*this, TKind::Set);
    // An empty set gives 0, and a name given twice changes nothing, since its bits are already
    // set. One unknown name fails the whole set.
    unsigned bits = 0;
    for (const std::string& name : items_)
        bits |= static_cast<unsigned>(Lookup(kind, name));
    return bits;
}

} // namespace vcl
