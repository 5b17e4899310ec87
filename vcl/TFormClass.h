/*
 * Connects the names a design uses to the members of a form class, so that text can fill a form's
 * control pointers and find its event methods. TFormClass is the side that knows only TForm;
 * TFormTable implements it from two lists and casts the form back to F. That cast is unchecked, so
 * the form passed in must really be an F. Names are compared exactly, and each lookup scans its
 * list from the front.
 */
#pragma once

#include "vcl/Keys.h"
#include "vcl/TObject.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;
class TForm;

// What a design may bind on a form class: its fields and its handlers, by name.
class TFormClass {
public:
    // WrongType means the name is in the table but the component is not of the field's class; the
    // field then keeps the value it had.
    enum class TBind { Bound, NoSuchField, WrongType };

    virtual ~TFormClass() = default;
    virtual std::string_view Name() const = 0;
    virtual TBind BindField(TForm& form, std::string_view name, TComponent* component) const = 0;
    // The names of fields that are still null, in table order; an empty result means every listed
    // field is set.
    virtual std::vector<std::string_view> UnboundFields(const TForm& form) const = 0;
    virtual bool HasHandler(std::string_view name) const = 0;
    // Empty when the handler is missing or has another signature.
    virtual std::optional<TNotifyEvent> NotifyHandler(TForm& form, std::string_view name) const = 0;
    virtual std::optional<TMouseMoveEvent> MouseMoveHandler(TForm& form,
                                                            std::string_view name) const = 0;
    virtual std::optional<TKeyEvent> KeyHandler(TForm& form, std::string_view name) const = 0;
};

// The table a form class writes once:
//   static const TFormTable<TForm1> table{"TForm1",
//       {{"Button1", &TForm1::Button1}, ...},
//       {{"Button1Click", &TForm1::Button1Click}, ...}};
template <class F> class TFormTable : public TFormClass {
public:
    struct TField {
        // C is deduced from the member pointer and survives only inside the two lambdas, which
        // lets fields of different control classes share one vector. C must be a complete class
        // here, because dynamic_cast needs its definition.
        template <class C>
        TField(std::string_view name, C* F::*member)
            : Name(name), Assign([member](F& form, TComponent* c) {
                  // Gives null for a component of another class and for a null component, so both
                  // end as WrongType.
                  auto* typed = dynamic_cast<C*>(c);
                  if (!typed)
                      return false;
                  form.*member = typed;
                  return true;
              }),
              IsSet([member](const F& form) { return form.*member != nullptr; }) {}

        std::string_view Name;
        std::function<bool(F&, TComponent*)> Assign;
        std::function<bool(const F&)> IsSet;
    };

    struct THandler {
        // The method's signature picks the constructor, which fills one of the three pointers and
        // leaves the others null. The lookups below rely on that to tell a wrong signature from a
        // match.
        THandler(std::string_view name, void (F::*notify)(TObject*)) : Name(name), Notify(notify) {}
        THandler(std::string_view name, void (F::*move)(TObject*, TShiftState, int, int))
            : Name(name), MouseMove(move) {}
        THandler(std::string_view name, void (F::*key)(TObject*, Word&, TShiftState))
            : Name(name), Key(key) {}

        std::string_view Name;
        void (F::*Notify)(TObject*) = nullptr;
        void (F::*MouseMove)(TObject*, TShiftState, int, int) = nullptr;
        void (F::*Key)(TObject*, Word&, TShiftState) = nullptr;
    };

    // Names are kept as views, so their text must outlive the table, as string literals do. The
    // class name must also end in a zero byte, because TForm::ClassName hands out its data() as a
    // C string.
    TFormTable(std::string_view name, std::vector<TField> fields, std::vector<THandler> handlers)
        : name_(name), fields_(std::move(fields)), handlers_(std::move(handlers)) {}

    std::string_view Name() const override { return name_; }

    TBind BindField(TForm& form, std::string_view name, TComponent* component) const override {
        // The first entry with the name decides; a later duplicate is never reached.
        for (const TField& f : fields_)
            if (f.Name == name)
                return f.Assign(static_cast<F&>(form), component) ? TBind::Bound : TBind::WrongType;
        return TBind::NoSuchField;
    }

    std::vector<std::string_view> UnboundFields(const TForm& form) const override {
        std::vector<std::string_view> missing;
        for (const TField& f : fields_)
            if (!f.IsSet(static_cast<const F&>(form)))
                missing.push_back(f.Name);
        return missing;
    }

    bool HasHandler(std::string_view name) const override { return Find(name) != nullptr; }

    std::optional<TNotifyEvent> NotifyHandler(TForm& form, std::string_view name) const override {
        const THandler* h = Find(name);
        // A missing name and a method of another signature look the same here; HasHandler tells
        // them apart.
        if (!h || !h->Notify)
            return std::nullopt;
        // The event keeps a bare pointer to the form, so it must not be called once the form is
        // destroyed.
        F* self = &static_cast<F&>(form);
        auto method = h->Notify;
        return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
    }

    std::optional<TMouseMoveEvent> MouseMoveHandler(TForm& form,
                                                    std::string_view name) const override {
        const THandler* h = Find(name);
        if (!h || !h->MouseMove)
            return std::nullopt;
        F* self = &static_cast<F&>(form);
        auto method = h->MouseMove;
        return TMouseMoveEvent([self, method](TObject* sender, TShiftState shift, int x, int y) {
            (self->*method)(sender, shift, x, y);
        });
    }

    std::optional<TKeyEvent> KeyHandler(TForm& form, std::string_view name) const override {
        const THandler* h = Find(name);
        if (!h || !h->Key)
            return std::nullopt;
        F* self = &static_cast<F&>(form);
        auto method = h->Key;
        return TKeyEvent([self, method](TObject* sender, Word& key, TShiftState shift) {
            (self->*method)(sender, key, shift);
        });
    }

private:
    // The pointer leads into handlers_, which stays valid because nothing changes the vector after
    // construction.
    const THandler* Find(std::string_view name) const {
        for (const THandler& h : handlers_)
            if (h.Name == name)
                return &h;
        return nullptr;
    }

    std::string_view name_;
    std::vector<TField> fields_;
    std::vector<THandler> handlers_;
};

} // namespace vcl
