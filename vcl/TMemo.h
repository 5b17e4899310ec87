#pragma once

#include "vcl/TWinControl.h"

#include <string>
#include <vector>

namespace vcl {

// Multi-line text. Read-only keeps the text from every key and paste, while it
// can still be selected and copied.
class TMemo : public TWinControl {
public:
    static const TClassInfo& StaticClass();
    const char* ClassName() const override { return "TMemo"; }

    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    void SetWordWrap(bool v);
    void SetScrollBars(TScrollStyle v);
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    void ShowColors() override;

protected:
    explicit TMemo(TForm& owner);

    std::unique_ptr<TControlPeer> CreatePeer() override;
    void ShowState() override;
    // Its text stands on its own colour.
    TColor FaceColor() const override { return color_; }
    void ShowCaption() override;
    // Enter is the text's own unless the text is read-only; letters are typing.
    bool KeyDown(Word key, TShiftState shift) override;
    bool WantsChars() const override { return true; }

private:
    std::vector<std::string> lines_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    TColor color_ = clWhite;
};

} // namespace vcl
