#pragma once

#include "vcl/TObject.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

// Owns the components created with it as owner and destroys them with itself,
// the last created first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // The class name as a design spells it.
    virtual const char* ClassName() const = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index).get(); }

protected:
    // A class whose own parts the owned components need (a form's window) calls
    // this in its destructor, before those parts go.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

} // namespace vcl
