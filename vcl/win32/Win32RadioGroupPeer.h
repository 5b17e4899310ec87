#pragma once

#include "vcl/win32/Win32FormPeer.h"

namespace vcl::win32 {

// A group box holding one column of plain radio buttons, the first with WS_GROUP. A
// button checks only when told to; the user's click or Space is reported, and the
// focus arriving at a button is neither.
class Win32RadioGroupPeer : public Win32Peer<TRadioGroupPeer> {
public:
    explicit Win32RadioGroupPeer(Win32FormPeer& form);

    void SetName(std::string_view name) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetCaption(const TShownCaption& caption) override;
    void SetItems(const std::vector<TShownCaption>& items) override;
    void SetChecked(int index) override;
    void FocusItem(int index) override;
    int FocusedItem() const override;
    void Command(HWND window, UINT code) override;

private:
    void NameButtons();
    void Layout();

    std::vector<HWND> buttons_;
};

} // namespace vcl::win32
