#include "vcl/TButton.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TButton::TButton(TForm& owner)
    : TWinControl(owner), peer_(Backend().CreateButton(*owner.FormPeer())) {
    AttachPeer(peer_.get());
    peer_->Pressed = [this] {
        if (CanFocus())
            Click();
    };
}

TButton::~TButton() = default;

const TClassInfo& TButton::StaticClass() {
    static const TClassInfo info{
        "TButton",
        &TWinControl::StaticClass(),
        [](TForm& owner) { return new TButton(owner); },
        {Prop<TButton>("OnClick", [](TButton& b, const TDesignValue& v, TDesignContext& ctx) {
            b.OnClick = ctx.NotifyHandler(v);
        })}};
    return info;
}

void TButton::Click() {
    Application->Invoke([this] {
        if (OnClick)
            OnClick(this);
    });
}

} // namespace vcl
