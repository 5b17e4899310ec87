/*
 * Turns a form's text design into live controls in two stages: the constructor splits the whole
 * text into tokens, and Read walks them by recursive descent, creating objects, binding them to
 * the form's fields and setting their properties as it meets them. Event properties find their
 * handlers through a context over the form's class table. The tokens stay unchanged once built, so
 * a bad character stops construction while a bad name stops Read, both through Fail. Read marks
 * the form and its controls as loading, and a closing pass runs Loaded on them after the last
 * token has been accepted.
 */
#include "vcl/TDesignReader.h"

#include <new>

#include "vcl/Exceptions.h"
#include "vcl/TClassInfo.h"
#include "vcl/TForm.h"

#include <cctype>

namespace vcl {

namespace {
using TToken = TDesignReader::TToken;
using TKind = TToken::TKind;

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// A dot counts as part of a name, so Font.Style comes out as one token and is looked up as one
// property. A digit or a dot cannot start a name: IsNameStart decides that.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Encodes one code point as UTF-8: the lead byte holds the top bits and each further byte six
// more. For 0x416, cp >> 6 is 0x10 and the low six bits are 0x16, which gives D0 96. The caller
// has already refused zero and values above 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Resolves the handlers a design names against the form's table.
class TContext : public TDesignContext {
public:
    TContext(TForm& form) : form_(form) {}

    TNotifyEvent NotifyHandler(const TDesignValue& value) override {
        const std::string name = value.AsIdentifier();
        if (auto h = form_.FormClass().NotifyHandler(form_, name))
            return *h;
        throw Missing(name);
    }

    TMouseMoveEvent MouseMoveHandler(const TDesignValue& value) override {
        const std::string name = value.AsIdentifier();
        if (auto h = form_.FormClass().MouseMoveHandler(form_, name))
            return *h;
        throw Missing(name);
    }

    TKeyEvent KeyHandler(const TDesignValue& value) override {
        const std::string name = value.AsIdentifier();
        if (auto h = form_.FormClass().KeyHandler(form_, name))
            return *h;
        throw Missing(name);
    }

private:
    // Builds the error for the caller to throw, and tells two mistakes apart: a handler that
    // exists but does not fit the event, and a name the class does not have at all. ReadObject
    // catches it and adds the design, line and property.
    EReadError Missing(const std::string& name) const {
        const std::string cls(form_.FormClass().Name());
        if (form_.FormClass().HasHandler(name))
            return EReadError("handler \"" + name + "\" of " + cls + " does not fit this event");
        return EReadError("no handler \"" + name + "\" in " + cls);
    }
    TForm& form_;
};
} // namespace

TDesignReader::TDesignReader(std::string_view designName, std::string_view text)
    : name_(designName) {
    Tokenize(text);
}

void TDesignReader::Fail(int line, const std::string& message) const {
    throw EReadError(name_ + ", line " + std::to_string(line) + ": " + message);
}

void TDesignReader::Tokenize(std::string_view text) {
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (IsNameStart(c)) {
            std::size_t start = i;
            while (i < text.size() && IsNameChar(text[i]))
                ++i;
            tokens_.push_back({TKind::Name, std::string(text.substr(start, i - start)), 0, line});
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$') {
            const bool hex = c == '$';
            std::size_t start = hex ? ++i : i;
            while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                           : std::isdigit(static_cast<unsigned char>(text[i]))))
                ++i;
            // Nine digits at most keep stoll within long long in both bases: $FFFFFFFFF is
            // 68719476735. A lone '$' has no digits and fails here as well. Whether the number
            // fits its property is left to the readers of TDesignValue.
            if (i == start || i - start > 9)
                Fail(line, "bad number");
            tokens_.push_back(
                {TKind::Integer, std::string(text.substr(start, i - start)),
                 std::stoll(std::string(text.substr(start, i - start)), nullptr, hex ? 16 : 10),
                 line});
        } else if (c == '\'' || c == '#') {
            // Quoted runs and #codes that touch make one string.
            std::string value;
            // Each pass takes one #code or one quoted run, so 'a'#13#10'b' becomes a single
            // four-byte token. A space between the parts ends the token; ReadObject then needs a
            // '+' to join them, and inside a list they are separate items.
            while (i < text.size() && (text[i] == '\'' || text[i] == '#')) {
                if (text[i] == '#') {
                    std::size_t start = ++i;
                    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                        ++i;
                    // Seven digits are enough for 1114111, the largest code point, and keep stoul
                    // from overflowing before the range check below.
                    if (i == start || i - start > 7)
                        Fail(line, "bad character code");
                    const unsigned long cp = std::stoul(std::string(text.substr(start, i - start)));
                    if (cp == 0 || cp > 0x10FFFF)
                        Fail(line, "bad character code");
                    AppendUtf8(value, cp);
                    continue;
                }
                ++i;
                for (;;) {
                    if (i >= text.size() || text[i] == '\n')
                        Fail(line, "string not closed on its line");
                    if (text[i] == '\'') {
                        if (i + 1 < text.size() && text[i + 1] == '\'') {
                            value += '\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += text[i++];
                }
            }
            tokens_.push_back({TKind::String, value, 0, line});
        } else if (std::string_view("=:[](),+-").find(c) != std::string_view::npos) {
            tokens_.push_back({TKind::Symbol, std::string(1, c), 0, line});
            ++i;
        } else {
            Fail(line, std::string("unexpected character '") + c + "'");
        }
    }
    tokens_.push_back({TKind::End, "", 0, line});
}

// The position never moves past End, so reading on after the end keeps giving End and Peek's index
// stays valid. The reference stays good across further calls because tokens_ no longer changes.
const TToken& TDesignReader::Next() {
    const TToken& t = tokens_[pos_];
    if (t.Kind != TKind::End)
        ++pos_;
    return t;
}

void TDesignReader::ExpectSymbol(char symbol) {
    const TToken& t = Next();
    if (t.Kind != TKind::Symbol || t.Text[0] != symbol)
        Fail(t.Line, std::string("expected '") + symbol + "'" +
                         (t.Kind == TKind::End ? " before the end" : ", found \"" + t.Text + "\""));
}

std::string TDesignReader::ExpectName(const char* what) {
    const TToken& t = Next();
    if (t.Kind != TKind::Name)
        Fail(t.Line, std::string("expected ") + what +
                         (t.Kind == TKind::End ? " before the end" : ", found \"" + t.Text + "\""));
    return t.Text;
}

bool TDesignReader::AtName(std::string_view name) const {
    return Peek().Kind == TKind::Name && Peek().Text == name;
}

void TDesignReader::Read(TForm& form) {
    pos_ = 0;
    read_.clear();
    // The flags go whatever happens; a half-read form is only ever destroyed.
    struct TLoadingGuard {
        std::vector<TRead>& Read;
        ~TLoadingGuard() {
            for (TRead& r : Read)
                r.Component->SetLoading(false);
        }
    } guard{read_};
    form.SetLoading(true);
    // The form's entry goes in before its controls: ReadObject uses index 0 for it and
    // FinishLoading takes it from the front.
    read_.push_back({&form, "", Peek().Line, {}});
    ReadObject(form, true);
    if (Peek().Kind != TKind::End)
        Fail(Peek().Line, "text after the form's \"end\"");
    // Checked after all objects are read, since a field may be bound by the last of them. The
    // first unbound field is named, at the design's last line, because it has no line of its own.
    const auto missing = form.FormClass().UnboundFields(form);
    if (!missing.empty())
        Fail(tokens_.back().Line, "field \"" + std::string(missing.front()) + "\" of " +
                                      std::string(form.FormClass().Name()) +
                                      " has no object in the design");
    FinishLoading();
}

void TDesignReader::FinishLoading() {
    // All flags are cleared before the first Loaded call, so that no component's Loaded meets
    // another one still marked as loading.
    for (TRead& r : read_)
        r.Component->SetLoading(false);
    // The controls first, in the design's order; the form, which measures them, last.
    std::vector<TRead*> order;
    // Index 0 is the form, so the loop starts at 1. The pointers hold because nothing is added to
    // read_ any more.
    for (std::size_t i = 1; i < read_.size(); ++i)
        order.push_back(&read_[i]);
    order.push_back(&read_.front());
    for (TRead* r : order) {
        try {
            r->Component->Loaded();
        } catch (const EReadError& e) {
            // When the error names a property that the design set, that property's line is
            // reported; otherwise the line of the object itself.
            auto it = r->PropertyLines.find(e.Property());
            const int line = it == r->PropertyLines.end() ? r->Line : it->second;
            Fail(line, (e.Property().empty() ? "" : "\"" + e.Property() + "\" of ") +
                           r->Component->Name() + ": " + e.what());
        } catch (const std::bad_alloc&) {
            throw; // no fault of the design's
        } catch (const std::exception& e) {
            Fail(r->Line, r->Component->Name() + ": " + e.what());
        }
    }
}

// Reads one object up to its "end". The root is the form, which already exists; other objects are
// created by class, and only the root accepts nested ones, so the recursion goes one level deep.
void TDesignReader::ReadObject(TForm& form, bool root) {
    const int line = Peek().Line;
    if (ExpectName("\"object\"") != "object")
        Fail(line, "expected \"object\"");
    const std::string name = ExpectName("an object name");
    ExpectSymbol(':');
    const int classLine = Peek().Line;
    const std::string className = ExpectName("a class name");

    TComponent* target = &form;
    const TClassInfo* info = &TForm::StaticClass();
    // An index into read_, not a reference: while the form is being read, its nested controls grow
    // the list and can move its entries.
    std::size_t readIndex = 0;
    if (root) {
        if (className != form.FormClass().Name())
            Fail(classLine, "the design is of class \"" + className + "\", not " +
                                std::string(form.FormClass().Name()));
        form.SetName(name);
    } else {
        info = FindClass(className);
        if (!info || !info->Create)
            Fail(classLine, "unknown class \"" + className + "\"");
        target = info->Create(form);
        // Marked and listed before it gets a name or a property: its setters then see the loading
        // flag, and Read's guard clears the flag if anything below throws.
        target->SetLoading(true);
        read_.push_back({target, name, line, {}});
        readIndex = read_.size() - 1;
        target->SetName(name);
        switch (form.FormClass().BindField(form, name, target)) {
        case TFormClass::TBind::Bound:
            break;
        case TFormClass::TBind::NoSuchField:
            Fail(line, "no field \"" + name + "\" in " + std::string(form.FormClass().Name()));
        case TFormClass::TBind::WrongType:
            Fail(line, "field \"" + name + "\" of " + std::string(form.FormClass().Name()) +
                           " is not a " + className);
        }
    }

    TContext context(form);
    while (!AtName("end")) {
        if (AtName("object")) {
            if (!root)
                Fail(Peek().Line, name + " cannot hold other controls");
            ReadObject(form, false);
            continue;
        }
        const int propLine = Peek().Line;
        const std::string prop = ExpectName("a property name or \"end\"");
        ExpectSymbol('=');
        const TPropertyInfo* p = info->FindProperty(prop);
        if (!p)
            Fail(propLine, "unknown property \"" + prop + "\" of " + className);

        TDesignValue value = TDesignValue::Integer(0);
        const TToken& t = Next();
        if (t.Kind == TKind::Integer) {
            value = TDesignValue::Integer(t.Value);
        } else if (t.Kind == TKind::Symbol && t.Text == "-") {
            const TToken& n = Next();
            if (n.Kind != TKind::Integer)
                Fail(n.Line, "expected a number after '-'");
            value = TDesignValue::Integer(-n.Value);
        } else if (t.Kind == TKind::String) {
            std::string s = t.Text;
            while (Peek().Kind == TKind::Symbol && Peek().Text == "+") {
                Next();
                const TToken& more = Next();
                if (more.Kind != TKind::String)
                    Fail(more.Line, "expected a string after '+'");
                s += more.Text;
            }
            value = TDesignValue::String(std::move(s));
        } else if (t.Kind == TKind::Name) {
            value = TDesignValue::Identifier(t.Text);
        } else if (t.Kind == TKind::Symbol && t.Text == "[") {
            std::vector<std::string> names;
            if (!(Peek().Kind == TKind::Symbol && Peek().Text == "]")) {
                names.push_back(ExpectName("a set member"));
                while (Peek().Kind == TKind::Symbol && Peek().Text == ",") {
                    Next();
                    names.push_back(ExpectName("a set member"));
                }
            }
            ExpectSymbol(']');
            value = TDesignValue::Set(std::move(names));
        } else if (t.Kind == TKind::Symbol && t.Text == "(") {
            std::vector<std::string> strings;
            while (Peek().Kind == TKind::String)
                strings.push_back(Next().Text);
            ExpectSymbol(')');
            value = TDesignValue::List(std::move(strings));
        } else {
            Fail(t.Line, "expected a value for \"" + prop + "\"");
        }

        // Noted before the setter runs, so that FinishLoading can find the line if Loaded refuses
        // the value later. A repeated property keeps its last line.
        read_[readIndex].PropertyLines[prop] = propLine;
        try {
            p->Set(*target, value, context);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            // The setter's error carries no place in the text, so the design, line, property and
            // object are added here.
            Fail(propLine, "\"" + prop + "\" of " + name + ": " + e.what());
        }
    }
    Next(); // end
}

} // namespace vcl
