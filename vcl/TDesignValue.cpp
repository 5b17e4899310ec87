#include "vcl/TDesignValue.h"

#include "vcl/Exceptions.h"

#include <limits>
#include <map>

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

template <class T>
T Lookup(const std::map<std::string, T>& table, const std::string& name, const char* what) {
    auto it = table.find(name);
    if (it == table.end())
        throw EReadError("unknown " + std::string(what) + " \"" + name + "\"");
    return it->second;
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
    static const std::map<std::string, bool> names{{"True", true}, {"False", false}};
    return Lookup(names, AsIdentifier(), "boolean");
}

const std::vector<std::string>& TDesignValue::AsSet() const {
    Expect(*this, TKind::Set);
    return items_;
}

const std::vector<std::string>& TDesignValue::AsStrings() const {
    Expect(*this, TKind::List);
    return items_;
}

TColor TDesignValue::AsColor() const {
    if (kind_ == TKind::Integer) {
        if (integer_ < 0 || integer_ > 0xFFFFFFFFLL)
            throw EReadError("colour out of range");
        return static_cast<TColor>(integer_);
    }
    static const std::map<std::string, TColor> names{
        {"clBlack", clBlack},     {"clRed", clRed},       {"clBlue", clBlue},
        {"clNavy", clNavy},       {"clWhite", clWhite},   {"clWindowText", clWindowText},
        {"clBtnFace", clBtnFace}, {"clInfoBk", clInfoBk},
    };
    return Lookup(names, AsIdentifier(), "colour");
}

TCursor TDesignValue::AsCursor() const {
    static const std::map<std::string, TCursor> names{{"crDefault", crDefault},
                                                      {"crHandPoint", crHandPoint}};
    return Lookup(names, AsIdentifier(), "cursor");
}

TFontCharset TDesignValue::AsCharset() const {
    static const std::map<std::string, TFontCharset> names{{"ANSI_CHARSET", ANSI_CHARSET},
                                                           {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                           {"RUSSIAN_CHARSET", RUSSIAN_CHARSET}};
    return Lookup(names, AsIdentifier(), "charset");
}

TFontStyles TDesignValue::AsFontStyles() const {
    static const std::map<std::string, TFontStyle> names{{"fsBold", TFontStyle::fsBold},
                                                         {"fsItalic", TFontStyle::fsItalic},
                                                         {"fsUnderline", TFontStyle::fsUnderline},
                                                         {"fsStrikeOut", TFontStyle::fsStrikeOut}};
    TFontStyles styles;
    for (const std::string& name : AsSet())
        styles.Include(Lookup(names, name, "font style"));
    return styles;
}

} // namespace vcl
