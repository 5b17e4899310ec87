#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;
class TForm;

// Reads a form's design, the designer's text notation:
//   object Form1: TForm1
//     Caption = 'Text'        strings in single quotes, '' for a quote, #NNN for a code point
//     Font.Style = [fsBold]   sets;  Items.Strings = ('a' 'b')  lists;  numbers, names
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
// It creates each control by class, binds it to the form's field of the same name
// and each event to the form's handler by name. Anything unknown or malformed throws
// EReadError naming the design, the line and the offending name.
//
// While it reads, the form and each control are marked as loading, so that they take
// their properties in the designer's order, whatever it is; each gets one Loaded call
// once the whole design has been read, the form last.
class TDesignReader {
public:
    TDesignReader(std::string_view designName, std::string_view text);

    void Read(TForm& form);

    struct TToken {
        enum class TKind { Name, Integer, String, Symbol, End } Kind;
        std::string Text;
        long long Value = 0;
        int Line = 0;
    };

private:
    [[noreturn]] void Fail(int line, const std::string& message) const;
    void Tokenize(std::string_view text);
    const TToken& Peek() const { return tokens_[pos_]; }
    const TToken& Next();
    void ExpectSymbol(char symbol);
    std::string ExpectName(const char* what);
    bool AtName(std::string_view name) const;
    void ReadObject(TForm& form, bool root);
    void FinishLoading();

    // What was read into each component, to name the line of a property that Loaded
    // refuses.
    struct TRead {
        TComponent* Component;
        std::string Name;
        int Line;
        std::map<std::string, int> PropertyLines;
    };

    std::string name_;
    std::vector<TToken> tokens_;
    std::size_t pos_ = 0;
    std::vector<TRead> read_;
};

} // namespace vcl
