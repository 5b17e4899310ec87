#pragma once

#include "vcl/Keys.h"
#include "vcl/TControl.h"

namespace vcl {

// A control that can hold the keyboard focus.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    static const TClassInfo& StaticClass();

    int GetTabOrder() const { return tabOrder_; }
    void SetTabOrder(int v) { tabOrder_ = v; }
    TProperty<TWinControl, int, &TWinControl::GetTabOrder, &TWinControl::SetTabOrder> TabOrder{
        this};

    // Visible and enabled, on a form that is visible and enabled.
    virtual bool CanFocus() const;
    // Throws EInvalidOperation where CanFocus is false, as the platform refuses it. The
    // control becomes its form's active control; the platform's focus follows on an
    // active form, once the user's step that asked for it is over.
    void SetFocus();
    // The platform's focus is on it.
    bool Focused() const;

    TControlPeer* WinPeer() const { return Peer(); }

protected:
    using TControl::TControl;

    void ShowState() override;
    void Leaving() override;

    // Gives the focus to what stands for this control on screen.
    virtual void FocusPeer();
    // The focus is where FocusPeer would put it.
    virtual bool FocusShown() const { return Focused(); }
    // What a key going down does on this kind of control once the form's OnKeyDown has
    // let it through: true when the layer took it (acted on it, or keeps it from doing
    // anything), false to leave it to the platform: Space's press, a text box's own keys.
    // The rules for every control:
    // - Tab and Shift+Tab move along the form's tab order (SelectNext), out of a text box
    //   too; with Ctrl or Alt, nothing.
    // - Enter and Escape: nothing, as no button is a default or cancel button.
    // - Arrows: the platform's (a text box's caret); with Alt, nothing.
    // - Space: the platform's press of the focused button or answer, whatever the shift.
    // - A letter or digit with Alt, or alone where the control takes no typing: the
    //   access key of a control on the form (AccessKey), else the platform's.
    virtual bool KeyDown(Word key, TShiftState shift);
    // A letter or digit as this control's access key: true when it acted on it.
    virtual bool AccessKey(Word) { return false; }
    // Whether typed letters are this control's text, not access keys.
    virtual bool WantsChars() const { return false; }
    // The key step moves the focus: the form's window shows the focus cues from now on.
    void ShowFocusCues() const;

private:
    friend class TForm;
    bool PeerKey(Word key, TShiftState shift);

    int tabOrder_ = -1;
};

} // namespace vcl
