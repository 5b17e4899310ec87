#pragma once

#include "vcl/TObject.h"

#include <cstddef>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

// Destroys the components it owns with itself, the last made first. A component is made
// only through Create, on the heap and held by its owner: every class's constructors are
// protected, so neither the stack nor a smart pointer can hold one, and so is delete, so
// that nothing but its owner deletes it (a form goes early through TForm::Release).
class TComponent : public TObject {
public:
    ~TComponent() override;

    // A new C owned by `owner`: C's constructor takes the owner first, then `args`.
    template <class C, class O, class... A> static C* Create(O& owner, A&&... args) {
        return new TMade<C>(owner, std::forward<A>(args)...);
    }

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
    // For the components' own classes alone: a component deleted from outside could be
    // one whose handler is still running.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p) { ::operator delete(p); }

    explicit TComponent(TComponent& owner);
    // The root, which nothing owns: the application.
    TComponent();

    // A class whose own parts the owned components need (a form's window) calls
    // this in its destructor, before those parts go.
    void DestroyComponents();

    // Once the whole design has been read; throws EReadError naming the property that
    // cannot stand with the rest.
    virtual void Loaded() {}

private:
    friend class TDesignReader;
    void SetLoading(bool v) { loading_ = v; }

    // What Create makes: the class itself, its protected constructors reached from here.
    template <class C> class TMade final : public C {
    public:
        template <class... A> explicit TMade(A&&... args) : C(std::forward<A>(args)...) {}
    };

    TComponent* owner_;
    bool loading_ = false;
    std::string name_;
    std::vector<TComponent*> components_;
};

} // namespace vcl
