// The UI's component types as object templates name them ("Platform.UI.Button", ...), with the
// properties each reads. Colours are "#RRGGBB[AA]", a colour name or [r, g, b, a] in 0..1;
// references to other parts of a control are object paths from the component's object.
#pragma once

#include "Platform/Framework/Template/ComponentFactory.h"

namespace Platform::UI {

class Selectable;

class UIComponentTypes
{
public:
    // The properties every selectable control reads (interactable, target graphic, state
    // colours), for the readers of controls derived from the toolkit's.
    static void ReadSelectable(Selectable& selectable, const nlohmann::json& properties);

    // Registers every UI component type (again is harmless).
    static void
    Register(Platform::Framework::ComponentFactory& factory = Platform::Framework::ComponentFactory::Instance());
};

} // namespace Platform::UI
