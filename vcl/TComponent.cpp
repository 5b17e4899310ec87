#include "vcl/TComponent.h"

#include <algorithm>
#include <new>

namespace vcl {

namespace {
// The block the last TComponent::operator new gave out: a component built in it
// is on the heap, and its owner may delete it.
thread_local void* lastAllocation = nullptr;
} // namespace

void* TComponent::operator new(std::size_t size) {
    void* p = ::operator new(size);
    lastAllocation = p;
    return p;
}

void TComponent::operator delete(void* p) noexcept {
    ::operator delete(p);
}

TComponent::TComponent(TComponent* owner)
    : owner_(owner), heap_(lastAllocation == static_cast<void*>(this)) {
    lastAllocation = nullptr;
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        if (last->heap_)
            delete last;
    }
}

} // namespace vcl
