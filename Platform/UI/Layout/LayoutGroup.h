// Horizontal and vertical layout groups: place the active children one after another along an
// axis inside the padding, with spacing, aligned by childAlignment. With childControl the group
// sets the children's sizes from their preferred sizes (see LayoutRebuilder); with
// childForceExpand the free space is shared out among them. Units: canvas units.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/UI/Text/Text.h"

namespace Platform::UI {

struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class HorizontalOrVerticalLayoutGroup : public Platform::Engine::Component
{
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    virtual bool vertical() const = 0;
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
