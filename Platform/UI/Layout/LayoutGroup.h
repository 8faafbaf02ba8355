// Horizontal and vertical layout groups: place the active children one after another along an
// axis inside the padding, with spacing, aligned by childAlignment. With childControl the group
// sets the children's sizes from their preferred sizes (see LayoutRebuilder); with
// childForceExpand the free space is shared out among them. Units: canvas units. Assigning a
// field marks the layout for a pass (see LayoutValue).
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIChanges.h"

#include <cstdint>

namespace Platform::UI {

struct RectOffset
{
    LayoutValue<float> left = 0.0f;
    LayoutValue<float> right = 0.0f;
    LayoutValue<float> top = 0.0f;
    LayoutValue<float> bottom = 0.0f;
};

class HorizontalOrVerticalLayoutGroup : public Platform::Engine::Component
{
public:
    RectOffset padding;
    LayoutValue<float> spacing = 0.0f;
    LayoutValue<TextAnchor> childAlignment = TextAnchor::UpperLeft;
    LayoutValue<bool> childControlWidth = false;
    LayoutValue<bool> childControlHeight = false;
    LayoutValue<bool> childForceExpandWidth = false;
    LayoutValue<bool> childForceExpandHeight = false;

    virtual bool vertical() const = 0;

    void Awake() override
    {
        if (auto t = transform()) {
            t->MarkChildrenArranged();
        }
    }

    // How often a layout pass has placed this group's children: a pass places only the groups
    // whose rectangles, children or parents changed since the pass before.
    uint64_t arrangeCount() const { return m_ArrangeCount; }

private:
    friend class LayoutRebuilder;
    uint64_t m_ArrangeCount = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    bool vertical() const override { return true; }
};

} // namespace Platform::UI
