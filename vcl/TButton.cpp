#include "vcl/TButton.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TButton::TButton(TForm& owner) : TWinControl(owner, Backend().CreateButton(owner.FormPeer())) {
    PeerAs<TButtonPeer>().Pressed = [this] {
        if (CanFocus())
            Click();
    };
}

TButton::~TButton() { PeerAs<TButtonPeer>().Pressed = nullptr; }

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

bool TButton::KeyDown(TKey key) {
    if (key != TKey::Enter)
        return false;
    Click();
    return true;
}

void TButton::Click() {
    Application->Invoke([this] {
        if (OnClick)
            OnClick(this);
    });
}

} // namespace vcl
