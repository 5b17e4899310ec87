#include "vcl/TWinControl.h"

#include "vcl/Exceptions.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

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
    Peer()->SetFocus();
}

bool TWinControl::Focused() const {
    return Peer() && Peer()->Focused();
}

} // namespace vcl
