/*
 * Keeps a list of items and the index of the checked one, -1 for none, and mirrors both in a
 * platform peer. Arrow keys, access keys and the peer's own reports all pass through Take, which
 * accepts or refuses the new index; Clicked then runs OnClick only if the choice changed.
 * Assigning ItemIndex or the items from code raises no OnClick. While the design loads, index and
 * items are stored unchecked, and Loaded tests them together.
 */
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
    // The callback holds a bare pointer to this group, so it is cleared before the group goes.
    if (auto* peer = PeerAs<TRadioGroupPeer>())
        peer->Chosen = nullptr;
}

std::unique_ptr<TControlPeer> TRadioGroup::CreatePeer() {
    return Backend().CreateRadioGroup(*Parent()->FormPeer());
}

void TRadioGroup::ShowState() {
    TWinControl::ShowState();
    auto* peer = PeerAs<TRadioGroupPeer>();
    ShowItems();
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
    // The old index may not exist in the new list; -1 is valid for any list, even an empty one.
    itemIndex_ = -1;
    if (Realized()) {
        // Read before the items are replaced, since the focused one goes with them.
        const bool focused = Focused();
        ShowItems();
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
    // With three items, -1 to 2 pass and 3 throws, leaving the old choice in place.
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
}

void TRadioGroup::ShowItems() {
    std::vector<TShownCaption> shown;
    for (const std::string& item : items_)
        shown.push_back(ShownCaption(item));
    PeerAs<TRadioGroupPeer>()->SetItems(shown);
}

void TRadioGroup::ShowCaption() {
    PeerAs<TRadioGroupPeer>()->SetCaption(ShownCaption(GetCaption()));
}

void TRadioGroup::FocusPeer() {
    // With nothing checked the first item takes the focus: max(0, -1) is 0.
    if (!items_.empty())
        PeerAs<TRadioGroupPeer>()->FocusItem(std::max(0, itemIndex_));
}

bool TRadioGroup::FocusShown() const {
    // True only when the focus is on the item FocusPeer would pick, so a changed choice still
    // moves the focus inside a group that already has it.
    return items_.empty() ? Focused()
                          : PeerAs<TRadioGroupPeer>()->FocusedItem() == std::max(0, itemIndex_);
}

bool TRadioGroup::KeyDown(Word key, TShiftState shift) {
    if (!IsArrowKey(key))
        return TWinControl::KeyDown(key, shift);
    const int n = static_cast<int>(items_.size());
    // The arrow is used up without effect; leaving here on an empty group also keeps the modulo
    // below from dividing by zero.
    if (HasShift(shift, TShift::ssAlt) || n == 0)
        return true;
    const int step = key == vkDown || key == vkRight ? 1 : -1;
    auto* peer = PeerAs<TRadioGroupPeer>();
    const int from = peer->FocusedItem() >= 0 ? peer->FocusedItem() : std::max(0, itemIndex_);
    // Adding n keeps the sum from going negative: of three items, up from 0 gives (0 - 1 + 3) % 3
    // = 2, and down from 2 gives 6 % 3 = 0.
    const int to = (from + step + n) % n;
    // Checked first, focused second: a radio button focused before its check shows no
    // focus rectangle until it is painted again. The focus follows when the key's step
    // ends, unless the handler sends it elsewhere.
    const bool changed = Take(to);
    SetFocus();
    ShowFocusCues();
    if (changed)
        Clicked();
    return true;
}

bool TRadioGroup::AccessKey(Word key) {
    if (IsAccel(key, GetCaption())) {
        SetFocus();
        return true;
    }
    // The first matching item wins. If it is already checked it still gets the focus and uses up
    // the key, but OnClick does not run.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (IsAccel(key, items_[static_cast<std::size_t>(i)])) {
            // As an arrow does: checked, then focused.
            const bool changed = Take(i);
            SetFocus();
            if (changed)
                Clicked();
            return true;
        }
    return false;
}

void TRadioGroup::UserChose(int index) {
    if (Take(index))
        Clicked();
}

bool TRadioGroup::Take(int index) {
    // The index is stored before the peer is told, so a peer that reports the check it was just
    // given ends here and causes no second OnClick.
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
