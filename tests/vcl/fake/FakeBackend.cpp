#include "FakeBackend.h"

namespace vcl {
TBackend& Backend() {
    return fake::Fake();
}
} // namespace vcl

namespace fake {

FakeBackend& Fake() {
    static FakeBackend* backend = new FakeBackend;
    return *backend;
}

FakeBase::FakeBase() {
    Fake().Peers.push_back(this);
}

FakeBase::~FakeBase() {
    std::erase(Fake().Peers, this);
    if (Fake().Focus == this)
        Fake().Focus = nullptr;
}

void FakeRadioGroup::FocusItem(int index) {
    focusedItem_ = index;
    SetFocus();
}

const vcl::TResource* FakeBackend::FindBuiltIn(std::string_view name) const {
    return vcl::FindRegistered(name);
}

} // namespace fake
