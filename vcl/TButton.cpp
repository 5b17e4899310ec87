#include "vcl/TButton.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TButton::TButton(TForm& owner) : TWinControl(owner) {}

TButton::~TButton() {
    if (auto* peer = PeerAs<TButtonPeer>())
        peer->Pressed = nullptr;
}

std::unique_ptr<TControlPeer> TButton::CreatePeer() {
    return Backend().CreateButton(*Parent()->FormPeer());
}

void TButton::ShowState() {
    TWinControl::ShowState();
    PeerAs<TButtonPeer>()->Pressed = [this] {
        Application->Step([this] {
            if (CanFocus())
                Click();
        });
    };
}

const TClassInfo& TButton::StaticClass() {
    static const TClassInfo info{
        "TButton",
        &TWinControl::StaticClass(),
        [](TForm& owner) { return Create<TButton>(owner); },
        {Prop<TButton>("OnClick", [](TButton& b, const TDesignValue& v, TDesignContext& ctx) {
            b.OnClick = ctx.NotifyHandler(v);
        })}};
    return info;
}

bool TButton::KeyDown(TKey key) {
    switch (key) {
    case TKey::Enter:
        Click();
        return true;
    case TKey::Right:
    case TKey::Down:
    case TKey::Left:
    case TKey::Up:
        Parent()->SelectNext(this, key == TKey::Right || key == TKey::Down);
        return true;
    }
    return false;
}

void TButton::Click() {
    Application->Invoke([this] {
        if (OnClick)
            OnClick(this);
    });
}

} // namespace vcl
