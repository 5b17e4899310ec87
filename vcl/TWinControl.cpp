#include "vcl/TWinControl.h"

#include "vcl/Exceptions.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TWinControl::~TWinControl() {
    if (TForm* form = Parent())
        form->ControlGone(this);
    if (Peer()) {
        Peer()->KeyPressed = nullptr;
        Peer()->FocusEntered = nullptr;
    }
}

void TWinControl::ShowState() {
    TControl::ShowState();
    Peer()->KeyPressed = [this](TKey key) {
        bool acted = false;
        Application->Step([&] { acted = CanFocus() && KeyDown(key); });
        return acted;
    };
    // A form hears of its own window's focus itself.
    if (TForm* form = Parent())
        Peer()->FocusEntered = [this, form] { form->ControlEntered(this); };
}

void TWinControl::Leaving() {
    if (TForm* form = Parent())
        form->ControlLeaving(this);
}

const TClassInfo& TWinControl::StaticClass() {
    static const TClassInfo info{
        "TWinControl",
        &TControl::StaticClass(),
        nullptr,
        {Prop<TWinControl>("TabOrder", [](TWinControl& c, const TDesignValue& v) {
            c.TabOrder = v.AsInteger();
        })}};
    return info;
}

bool TWinControl::CanFocus() const {
    if (!Visible() || !Enabled())
        return false;
    const TForm* form = Parent();
    return !form || form->CanFocus();
}

void TWinControl::SetFocus() {
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (TForm* form = Parent())
        form->FocusControl(this);
    else if (Peer())
        FocusPeer();
}

void TWinControl::FocusPeer() {
    Peer()->SetFocus();
}

bool TWinControl::Focused() const {
    return Peer() && Peer()->Focused();
}

} // namespace vcl
