#include "vcl/TWinControl.h"

#include "vcl/Exceptions.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TWinControl::~TWinControl() {
    if (Peer())
        Peer()->KeyPressed = nullptr;
}

void TWinControl::ShowState() {
    TControl::ShowState();
    Peer()->KeyPressed = [this](TKey key) { return CanFocus() && KeyDown(key); };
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
    FocusPeer();
}

void TWinControl::FocusPeer() {
    Peer()->SetFocus();
}

bool TWinControl::Focused() const {
    return Peer() && Peer()->Focused();
}

} // namespace vcl
