#include "vcl/TRadioGroup.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

#include <stdexcept>

namespace vcl {

TRadioGroup::TRadioGroup(TForm& owner)
    : TWinControl(owner), peer_(Backend().CreateRadioGroup(*owner.FormPeer())) {
    AttachPeer(peer_.get());
    peer_->Chosen = [this](int index) { UserChose(index); };
}

TRadioGroup::~TRadioGroup() = default;

const TClassInfo& TRadioGroup::StaticClass() {
    static const TClassInfo info{
        "TRadioGroup",
        &TWinControl::StaticClass(),
        [](TForm& owner) { return new TRadioGroup(owner); },
        {
            Prop<TRadioGroup>(
                "Items.Strings",
                [](TRadioGroup& g, const TDesignValue& v) { g.SetItems(v.AsStrings()); }),
            Prop<TRadioGroup>(
                "ItemIndex",
                [](TRadioGroup& g, const TDesignValue& v) { g.ItemIndex = v.AsInteger(); }),
            Prop<TRadioGroup>("OnClick",
                              [](TRadioGroup& g, const TDesignValue& v, TDesignContext& ctx) {
                                  g.OnClick = ctx.NotifyHandler(v);
                              }),
        }};
    return info;
}

void TRadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    updating_ = true;
    peer_->SetItems(items_);
    updating_ = false;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()))
        throw std::out_of_range("no item " + std::to_string(index) + " in " + Name());
    itemIndex_ = index;
    updating_ = true;
    peer_->SetChecked(index);
    updating_ = false;
}

void TRadioGroup::UserChose(int index) {
    if (updating_ || index == itemIndex_)
        return;
    if (!CanFocus() || index < 0 || index >= static_cast<int>(items_.size())) {
        SetItemIndex(itemIndex_); // the peer may have moved its check already
        return;
    }
    SetItemIndex(index);
    Application->Invoke([this] {
        if (OnClick)
            OnClick(this);
    });
}

} // namespace vcl
