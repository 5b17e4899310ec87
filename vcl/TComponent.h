#pragma once

#include "vcl/TObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vcl {

// Destroys the components made with `new` and it as their owner with itself, the last
// made first. A component made on the stack with an owner is only known to it: the
// owner lets go of it and never deletes it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // The class name as a design spells it.
    virtual const char* ClassName() const = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }

    // True while a design is read into the component: its properties may come in any
    // order, and it applies them as a whole in Loaded.
    bool Loading() const { return loading_; }

protected:
    // A class whose own parts the owned components need (a form's window) calls
    // this in its destructor, before those parts go.
    void DestroyComponents();

    // Once the whole design has been read; throws EReadError naming the property that
    // cannot stand with the rest.
    virtual void Loaded() {}

private:
    friend class TDesignReader;
    void SetLoading(bool v) { loading_ = v; }

    TComponent* owner_;
    bool heap_;
    bool loading_ = false;
    std::string name_;
    std::vector<TComponent*> components_;
};

} // namespace vcl
