#pragma once

#include "vcl/win32/Win32Control.h"

namespace vcl::win32 {

// A group box holding one column of auto radio buttons, the first with WS_GROUP. Only
// the user's clicks, Space and arrow keys are reported; checks set from code are not,
// nor is the check the system itself gives a radio button that gets the focus.
class Win32RadioGroupPeer : public TRadioGroupPeer, public Win32Control {
public:
    explicit Win32RadioGroupPeer(Win32FormPeer& form);
    ~Win32RadioGroupPeer() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetText(std::string_view text) override;
    void SetName(std::string_view name) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetChecked(int index) override;
    void SetFocus() override;
    bool Focused() const override;
    void Notify(HWND window, UINT code) override;
    // An arrow key on one of the buttons: the focus moves on within the group, round
    // from the last to the first, and the button it reaches is chosen.
    void Step(HWND from, int step);

    const std::vector<HWND>& Buttons() const { return buttons_; }

protected:
    std::vector<HWND> Parts() const override;
    void FontChanged() override { Layout(); }

private:
    static LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();
    void UpdateTabStop();
    int CheckedIndex() const;
    std::string ButtonName(std::size_t index) const;

    std::vector<HWND> buttons_;
    bool settingChecks_ = false;
    int focusing_ = 0;
};

} // namespace vcl::win32
