/*
 * Carries keys and focus between a control's platform peer and its form. ShowState hooks the
 * peer's callbacks; a key then runs as an application step through PeerKey, which offers it to the
 * form's OnKeyDown ahead of the virtual KeyDown. Focus requests go the other way, through the form
 * where there is one, else straight to the peer. A control without a parent may itself be the
 * form, hence the casts of this.
 */
#include "vcl/TWinControl.h"

#include "vcl/Exceptions.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"
#include "vcl/backend/Peers.h"

namespace vcl {

TWinControl::~TWinControl() {
    if (TForm* form = Parent())
        form->ControlGone(this);
    // Both callbacks capture this, so they are emptied before the object they point to is gone.
    if (Peer()) {
        Peer()->KeyPressed = nullptr;
        Peer()->FocusEntered = nullptr;
    }
}

void TWinControl::ShowState() {
    TControl::ShowState();
    Peer()->KeyPressed = [this](Word key, TShiftState shift) {
        bool took = false;
        Application->Step([&] { took = PeerKey(key, shift); });
        return took;
    };
    // A form hears of its own window's focus itself.
    if (TForm* form = Parent())
        Peer()->FocusEntered = [this, form] { form->ControlEntered(this); };
}

void TWinControl::Leaving() {
    if (TForm* form = Parent())
        form->ControlLeaving(this);
}

bool TWinControl::PeerKey(Word key, TShiftState shift) {
    if (!CanFocus())
        return false;
    // The form sees its keys first where it asks to, as the platform's forms do.
    TForm* form = Parent() ? Parent() : dynamic_cast<TForm*>(this);
    if (form && form->KeyPreview && form->OnKeyDown) {
        // KeyDown gets the key as the handler leaves it: 0 ends it here as taken, another value
        // goes on.
        Application->Invoke([&] { form->OnKeyDown(form, key, shift); });
        // Released there, the form and this control go as the step ends: the key too.
        if (key == 0 || form->released_)
            return true;
    }
    const bool took = KeyDown(key, shift);
    // KeyDown can lead to the form's release as well; the key then counts as taken even if it
    // returned false.
    return took || (form && form->released_);
}

bool TWinControl::KeyDown(Word key, TShiftState shift) {
    const bool alt = HasShift(shift, TShift::ssAlt);
    const bool ctrl = HasShift(shift, TShift::ssCtrl);
    TForm* form = Parent() ? Parent() : dynamic_cast<TForm*>(this);
    if (key == vkTab) {
        if (!ctrl && !alt && form) {
            form->SelectNext(this, !HasShift(shift, TShift::ssShift));
            ShowFocusCues();
        }
        return true;
    }
    if (key == vkReturn || key == vkEscape)
        return true;
    if (IsArrowKey(key))
        return alt;
    // Alt+S reaches DialogChar even from a control that takes typing, S alone only where
    // WantsChars is false; Ctrl+S falls through to the platform.
    if (IsCharKey(key) && (alt || (!ctrl && !WantsChars())))
        return form && form->DialogChar(key);
    return false;
}

void TWinControl::ShowFocusCues() const {
    const TForm* form = Parent() ? Parent() : dynamic_cast<const TForm*>(this);
    if (TFormPeer* peer = form ? form->FormPeer() : nullptr)
        peer->ShowFocusCues();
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
    // With neither a parent nor a peer there is nothing to focus yet, and the request is dropped.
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
