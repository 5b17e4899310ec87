/*
 * Keeps the ownership tree: a component joins its owner's list when constructed and leaves it when
 * destroyed.
 */
#include "vcl/TComponent.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent& owner) : owner_(&owner) {
    owner_->components_.push_back(this);
}

TComponent::TComponent() : owner_(nullptr) {}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Already off the list, so its destructor must skip the erase.
        last->owner_ = nullptr;
        delete last;
    }
}

} // namespace vcl
