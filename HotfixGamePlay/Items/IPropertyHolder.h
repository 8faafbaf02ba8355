// What equipment and usage effects need of the character they act on: its properties. A hired
// recruit implements it; effects do nothing for any other wearer or target.
#pragma once

#include "HotfixGamePlay/Life/LifeProperty.h"

namespace HotfixGamePlay::Items {

class IPropertyHolder
{
public:
    virtual ~IPropertyHolder() = default;
    // The character's properties, or null when it has none.
    virtual Life::LifeProperty* GetLifeProperty() const = 0;
};

} // namespace HotfixGamePlay::Items
