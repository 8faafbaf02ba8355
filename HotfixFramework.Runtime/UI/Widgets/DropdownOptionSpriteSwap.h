// Gives each option of the drop-down on its object a normal and a selected image, and sizes the
// drop-down's list to the images.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Render/Sprite.h"

#include <memory>
#include <vector>

namespace Platform::UI {
class Dropdown;
}

namespace HotfixFramework::Runtime {

class DropdownOptionSpriteSwap : public Platform::Engine::Component
{
public:
    struct OptionSprites
    {
        std::shared_ptr<Platform::Engine::Sprite> normal;
        std::shared_ptr<Platform::Engine::Sprite> selected;
    };
    // The list's width without options, and what an option image's width is widened by (pixels).
    static constexpr float kEmptyWidth = 270.0f;
    static constexpr float kWidthPadding = 30.0f;

    std::shared_ptr<Platform::UI::Dropdown> dropdown;
    std::vector<OptionSprites> optionSprites;
    float itemHeight = 64.0f; // pixels

    void Awake() override;
    // Indices outside the entries are ignored.
    void SetOptionSelected(int idx, bool selected);
    void UpdateOptionSprites(std::vector<OptionSprites> newValue);
    // Sizes the list (entry 0's normal width + 30, or 270; itemHeight per entry) and shows every
    // option's normal image.
    void Reset();
};

} // namespace HotfixFramework::Runtime
