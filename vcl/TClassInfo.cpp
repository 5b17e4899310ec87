/*
 * Looks up classes and their properties by the names a design uses, giving null for an unknown
 * one.
 */
#include "vcl/TClassInfo.h"

#include "vcl/TButton.h"
#include "vcl/TLabel.h"
#include "vcl/TMemo.h"
#include "vcl/TRadioGroup.h"

namespace vcl {

const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
    // The class's own table comes before its ancestors', so a descendant's entry hides an
    // inherited one of the same name.
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropertyInfo& p : c->Properties)
            if (p.Name == name)
                return &p;
    return nullptr;
}

const TClassInfo* FindClass(std::string_view name) {
    static const TClassInfo* const classes[] = {&TLabel::StaticClass(), &TButton::StaticClass(),
                                                &TRadioGroup::StaticClass(), &TMemo::StaticClass()};
    for (const TClassInfo* c : classes)
        if (c->Name == name)
            return c;
    return nullptr;
}

} // namespace vcl
