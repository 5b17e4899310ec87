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
    // Throws EInvalidOperation where CanFocus is false, as the platform refuses it.
    void SetFocus();
    bool Focused() const;

    TControlPeer* WinPeer() const { return Peer(); }

protected:
    using TControl::TControl;

    void ShowState() override;

    // Gives the focus to what stands for this control on screen.
    virtual void FocusPeer();
    // A key the control may act on while it has the focus; true when it did.
    virtual bool KeyDown(TKey) { return false; }

private:
    int tabOrder_ = -1;
};

} // namespace vcl
