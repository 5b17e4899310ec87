#include "vcl/TComponent.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->components_.emplace_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    // Deleted on its own rather than by its owner: the owner lets go of it.
    if (owner_)
        for (auto& c : owner_->components_)
            if (c.get() == this) {
                (void)c.release();
                std::erase(owner_->components_, nullptr);
                break;
            }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
    }
}

} // namespace vcl
