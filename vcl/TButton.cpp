/*
 * Turns a press from the peer, the Enter key and the access key into one OnClick call. All three
 * end in Click, which runs the handler through Application->Invoke. ShowState gives the peer a
 * callback that captures the button, and the destructor takes it back.
 */
#include "vcl/TButton.h"

#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TButton::TButton(TForm& owner) : TWinControl(owner) {}

TButton::~TButton() {
    // The peer belongs to the base class and outlives this body, so a callback left in it would
    // point to a button already gone.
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
            // A press is dropped while the button cannot take the focus.
            if (CanFocus())
                Click();
        });
    };
}

void TButton::ShowCaption() {
    PeerAs<TButtonPeer>()->SetCaption(ShownCaption(GetCaption()));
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

bool TButton::KeyDown(Word key, TShiftState shift) {
    const TShiftState keys = static_cast<TShiftState>(TShift::ssShift) |
                             static_cast<TShiftState>(TShift::ssCtrl) |
                             static_cast<TShiftState>(TShift::ssAlt);
    if (key == vkReturn) {
        // Enter with a modifier is still consumed, only without a click; Alt with an arrow is
        // likewise consumed without moving the focus.
        if ((shift & keys) == 0)
            Click();
        return true;
    }
    if (IsArrowKey(key)) {
        if (!HasShift(shift, TShift::ssAlt)) {
            Parent()->SelectNext(this, key == vkRight || key == vkDown);
            ShowFocusCues();
        }
        return true;
    }
    return TWinControl::KeyDown(key, shift);
}

bool TButton::AccessKey(Word key) {
    if (!IsAccel(key, GetCaption()))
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
