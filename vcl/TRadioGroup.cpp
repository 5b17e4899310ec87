#include "vcl/TRadioGroup.h"

#include "vcl/Exceptions.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

#include <algorithm>
#include <stdexcept>

namespace vcl {

TRadioGroup::TRadioGroup(TForm& owner) : TWinControl(owner) {}

TRadioGroup::~TRadioGroup() {
    if (auto* peer = PeerAs<TRadioGroupPeer>())
        peer->Chosen = nullptr;
}

std::unique_ptr<TControlPeer> TRadioGroup::CreatePeer() {
    return Backend().CreateRadioGroup(*Parent()->FormPeer());
}

void TRadioGroup::ShowState() {
    TWinControl::ShowState();
    auto* peer = PeerAs<TRadioGroupPeer>();
    peer->SetItems(items_);
    ShowChoice();
    peer->Chosen = [this](int index) { Application->Step([=, this] { UserChose(index); }); };
}

const TClassInfo& TRadioGroup::StaticClass() {
    static const TClassInfo info{
        "TRadioGroup",
        &TWinControl::StaticClass(),
        [](TForm& owner) { return Create<TRadioGroup>(owner); },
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
    // A design may give the index before the items; Loaded checks the two together.
    if (Loading())
        return;
    itemIndex_ = -1;
    if (auto* peer = PeerAs<TRadioGroupPeer>()) {
        const bool focused = Focused();
        peer->SetItems(items_);
        ShowChoice();
        if (focused)
            FocusPeer(); // the item that had it is gone
    }
}

void TRadioGroup::SetItemIndex(int index) {
    if (Loading()) {
        itemIndex_ = index;
        return;
    }
    if (!Holds(index))
        throw std::out_of_range(NoItem(index));
    itemIndex_ = index;
    if (Realized())
        ShowChoice();
}

void TRadioGroup::Loaded() {
    TWinControl::Loaded();
    if (!Holds(itemIndex_))
        throw EReadError(NoItem(itemIndex_), "ItemIndex");
}

bool TRadioGroup::Holds(int index) const {
    return index >= -1 && index < static_cast<int>(items_.size());
}

std::string TRadioGroup::NoItem(int index) const {
    return "no item " + std::to_string(index) + " in " + Name() + " (it has " +
           std::to_string(items_.size()) + ")";
}

void TRadioGroup::ShowChoice() {
    auto* peer = PeerAs<TRadioGroupPeer>();
    peer->SetChecked(itemIndex_);
    peer->SetTabStop(std::max(0, itemIndex_));
}

void TRadioGroup::FocusPeer() {
    if (!items_.empty())
        PeerAs<TRadioGroupPeer>()->FocusItem(std::max(0, itemIndex_));
}

bool TRadioGroup::FocusShown() const {
    return items_.empty() ? Focused()
                          : PeerAs<TRadioGroupPeer>()->FocusedItem() == std::max(0, itemIndex_);
}

bool TRadioGroup::KeyDown(TKey key) {
    int step = 0;
    if (key == TKey::Down || key == TKey::Right)
        step = 1;
    else if (key == TKey::Up || key == TKey::Left)
        step = -1;
    const int n = static_cast<int>(items_.size());
    if (step == 0 || n == 0)
        return false;
    auto* peer = PeerAs<TRadioGroupPeer>();
    const int from = peer->FocusedItem() >= 0 ? peer->FocusedItem() : std::max(0, itemIndex_);
    const int to = (from + step + n) % n;
    // Checked first, focused second: a radio button focused before its check shows no
    // focus rectangle until it is painted again. The focus follows when the key's step
    // ends, unless the handler sends it elsewhere.
    const bool changed = Take(to);
    SetFocus();
    if (changed)
        Clicked();
    return true;
}

void TRadioGroup::UserChose(int index) {
    if (Take(index))
        Clicked();
}

bool TRadioGroup::Take(int index) {
    if (index == itemIndex_)
        return false;
    if (!CanFocus() || index < 0 || index >= static_cast<int>(items_.size())) {
        ShowChoice(); // the peer may have moved its check already
        return false;
    }
    itemIndex_ = index;
    ShowChoice();
    return true;
}

void TRadioGroup::Clicked() {
    Application->Invoke([this] {
        if (OnClick)
            OnClick(this);
    });
}

} // namespace vcl
