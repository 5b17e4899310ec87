#pragma once

#include "vcl/TWinControl.h"

namespace vcl {

// A push button. Space or Enter press it while it has the focus; it is never a
// default or cancel button, so Enter elsewhere and Escape do nothing.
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
    bool KeyDown(TKey key) override;
};

} // namespace vcl
