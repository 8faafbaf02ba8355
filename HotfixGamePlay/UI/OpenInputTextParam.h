// The text input form's argument: its title, label and placeholder, the character limit and what
// the confirm button does with the typed text.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <functional>
#include <string>

namespace HotfixGamePlay::UI {

class OpenInputTextParam : public Platform::Core::RefObject
{
public:
    std::string title;
    std::string label;
    std::string placeholder;
    // Characters the input accepts.
    int32_t maxLength = 0;
    // Called with the typed text on confirm; the close button does not call it.
    std::function<void(const std::string&)> onConfirm;
};

} // namespace HotfixGamePlay::UI
