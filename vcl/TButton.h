#pragma once

#include "vcl/TWinControl.h"

namespace vcl {

// A push button. Space, or Enter with no Shift, Ctrl or Alt, press it while it has the
// focus; it is never a default or cancel button, so Enter elsewhere and Escape do
// nothing. Its access key presses it; the arrows, with Shift or Ctrl too, move the
// focus round the form in tab order.
class TButton : public TWinControl {
public:
    ~TButton() override;

    static const TClassInfo& StaticClass();
    const char* ClassName() const override { return "TButton"; }

    TNotifyEvent OnClick;
    // Runs OnClick as a press of the user would.
    void Click();

protected:
    explicit TButton(TForm& owner);

    std::unique_ptr<TControlPeer> CreatePeer() override;
    void ShowState() override;
    void ShowCaption() override;
    bool KeyDown(Word key, TShiftState shift) override;
    bool AccessKey(Word key) override;
};

} // namespace vcl
