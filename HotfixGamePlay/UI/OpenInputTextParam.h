// What the text-input form asks for: its title, the line above the field, the field's grey hint,
// its limit in characters (code points), and what receives the typed text on confirm. The form
// copies it whole when it opens.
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
    int32_t maxLength = 0;
    std::function<void(const std::string&)> onConfirm;
};

} // namespace HotfixGamePlay::UI
