#pragma once

#include <utility>

namespace vcl {

// A published property in the designer's style: `Button1->Enabled = true;` calls the
// setter, `Button1->Enabled()` or a conversion reads through the getter.
template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(T)> class TProperty {
public:
    explicit TProperty(Owner* owner) : owner_(owner) {}
    TProperty(const TProperty&) = delete;

    TProperty& operator=(T value) {
        (owner_->*Set)(std::move(value));
        return *this;
    }
    TProperty& operator=(const TProperty& other) { return *this = other(); }

    T operator()() const { return (owner_->*Get)(); }
    operator T() const { return (owner_->*Get)(); }

private:
    Owner* owner_;
};

} // namespace vcl
