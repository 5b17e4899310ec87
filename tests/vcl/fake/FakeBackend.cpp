/*
 * Keeps the one fake backend and moves its focus and active window as the peers ask. Peers enter
 * themselves in its list when built and leave it, giving up the focus if they hold it, when
 * destroyed. A move of the focus to a peer goes through MoveFocus, which records the new place
 * before reporting it, so a callback that moves the focus again starts from the true state.
 */
#include "FakeBackend.h"

namespace vcl {
TBackend& Backend() {
    return fake::Fake();
}
} // namespace vcl

namespace fake {

FakeBackend& Fake() {
    // Never deleted, so a peer destroyed while the program exits can still take itself off the
    // list.
    static FakeBackend* backend = new FakeBackend;
    return *backend;
}

FakeBase::FakeBase() {
    Fake().Peers.push_back(this);
}

FakeBase::~FakeBase() {
    std::erase(Fake().Peers, this);
    if (Fake().Focus == this)
        Fake().Focus = nullptr, Fake().FocusStop.clear();
}

void FakeRadioGroup::FocusItem(int index) {
    focusedItem_ = index;
    Shown.push_back("focus " + std::to_string(index));
    Fake().MoveFocus(this, Name + "_" + std::to_string(index));
}

void FakeRadioGroup::UserClick(int item) {
    Checked = item;
    focusedItem_ = item;
    Fake().MoveFocus(this, Name + "_" + std::to_string(item));
    if (Chosen)
        Chosen(item);
}

FakeForm::~FakeForm() {
    if (Fake().ActiveForm == this)
        Fake().ActiveForm = nullptr;
}

bool FakeForm::IsActive() const {
    return Fake().ActiveForm == this;
}

void FakeForm::SetVisible(bool visible) {
    Visible = visible;
    if (visible) {
        Activate();
    } else if (IsActive()) {
        Fake().ActiveForm = nullptr;
        if (Fake().Focus && Fake().Focus->Form == this)
            Fake().Focus = nullptr, Fake().FocusStop.clear();
        if (Deactivated)
            Deactivated();
    }
}

void FakeForm::Activate() {
    if (!Visible || IsActive())
        return;
    FakeForm* was = Fake().ActiveForm;
    // Set before either callback, so that both already see the new window as active. Activated may
    // place the focus itself; the window takes it below only if that did not happen.
    Fake().ActiveForm = this;
    if (was && was->Deactivated)
        was->Deactivated();
    if (Activated)
        Activated();
    if (!Fake().Focus || Fake().Focus->Form != this)
        SetFocus();
}

void FakeBackend::MoveFocus(FakeBase* to, const std::string& stop) {
    if (Focus == to && FocusStop == stop)
        return;
    Focus = to;
    FocusStop = stop;
    // A real window system would activate the window; the layer never asks that.
    FocusLog.push_back(to->Form && !to->Form->IsActive() ? "(inactive) " + stop : stop);
    to->ReportFocus();
}

const vcl::TResource* FakeBackend::FindBuiltIn(std::string_view name) const {
    return vcl::FindRegistered(name);
}

} // namespace fake
