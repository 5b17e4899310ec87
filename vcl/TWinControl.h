#pragma once

#include "vcl/TControl.h"

namespace vcl {

enum class TKey;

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
    // A key the control may act on while it has the focus; true when it did.
    virtual bool KeyDown(TKey) { return false; }

private:
    friend class TForm;
    int tabOrder_ = -1;
};

} // namespace vcl
