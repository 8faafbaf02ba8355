// Option images of a drop-down.
#include "HotfixFramework.Runtime/UI/Widgets/DropdownOptionSpriteSwap.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Controls/Dropdown.h"

namespace HotfixFramework::Runtime {

// Swaps option images on the drop-down found on the same object and resizes its list to fit them.
// Without a drop-down nothing is drawn or sized, though new entries are still stored. Replacing
// the entries runs the full reset, which puts the normal images back, and then refreshes the shown
// value.
void DropdownOptionSpriteSwap::Awake()
{
    dropdown = GetComponent<Platform::UI::Dropdown>();
}

void DropdownOptionSpriteSwap::SetOptionSelected(int idx, bool selected)
{
    if (!dropdown || idx < 0 || static_cast<size_t>(idx) >= optionSprites.size()) {
        return;
    }
    const auto& entry = optionSprites[static_cast<size_t>(idx)];
    dropdown->SetOptionImage(idx, selected ? entry.selected : entry.normal);
}

void DropdownOptionSpriteSwap::UpdateOptionSprites(std::vector<OptionSprites> newValue)
{
    optionSprites = std::move(newValue);
    Reset();
    if (dropdown) {
        dropdown->RefreshShownValue();
    }
}

void DropdownOptionSpriteSwap::Reset()
{
    if (!dropdown) {
        return;
    }
    if (auto list = dropdown->templateObject()) {
        if (auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(list->transform())) {
            // Entry 0 alone decides the width: an image 200 wide gives 230, and three entries at
            // the default height give 192. A null normal image there falls back to the empty
            // width, while the height still counts every entry.
            const auto* first = optionSprites.empty() ? nullptr : optionSprites.front().normal.get();
            const float width = first ? first->rect().width + kWidthPadding : kEmptyWidth;
            rect->SetSizeDelta({width, itemHeight * static_cast<float>(optionSprites.size())});
        }
    }
    for (size_t i = 0; i < optionSprites.size(); ++i) {
        dropdown->SetOptionImage(static_cast<int>(i), optionSprites[i].normal);
    }
}

} // namespace HotfixFramework::Runtime
