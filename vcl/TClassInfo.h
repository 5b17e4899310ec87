#pragma once

#include "vcl/Keys.h"
#include "vcl/TDesignValue.h"
#include "vcl/TObject.h"

#include <functional>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;
class TForm;

// What a property setter may ask of the design being read: the form's handlers by name.
class TDesignContext {
public:
    virtual ~TDesignContext() = default;
    virtual TNotifyEvent NotifyHandler(const TDesignValue& name) = 0;
    virtual TMouseMoveEvent MouseMoveHandler(const TDesignValue& name) = 0;
    virtual TKeyEvent KeyHandler(const TDesignValue& name) = 0;
};

struct TPropertyInfo {
    std::string_view Name;
    std::function<void(TComponent&, const TDesignValue&, TDesignContext&)> Set;
};

// A class a design can name: how to create it and which properties it has.
// Properties are looked up in the class, then in its ancestors.
struct TClassInfo {
    std::string_view Name;
    const TClassInfo* Parent;
    std::function<TComponent*(TForm& owner)> Create; // null for classes not created by name
    std::vector<TPropertyInfo> Properties;

    const TPropertyInfo* FindProperty(std::string_view name) const;
};

// Adapts a setter of class C to the untyped form of the tables.
template <class C, class F> TPropertyInfo Prop(std::string_view name, F setter) {
    return {name, [setter](TComponent& c, const TDesignValue& v, TDesignContext& ctx) {
                if constexpr (std::is_invocable_v<F, C&, const TDesignValue&, TDesignContext&>)
                    setter(static_cast<C&>(c), v, ctx);
                else
                    setter(static_cast<C&>(c), v);
            }};
}

// The classes a design may create: TLabel, TButton, TRadioGroup, TMemo.
const TClassInfo* FindClass(std::string_view name);

} // namespace vcl
