// LayoutRebuilder: the layout pass over a UI tree, parents first: a content size fitter sizes
// its object, then a layout group places its children, then the children's own subtrees follow.
// Preferred sizes come from, in this order: a LayoutElement's stated size, a layout group's
// content, a text label's text, an image's sprite, and otherwise its minimum (0 unless stated); a
// group counts a child whose size it does not control with the child's own size.
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"

namespace Platform::UI {

class LayoutRebuilder
{
public:
    static void Rebuild(Platform::Engine::GameObject& root);
    // axis 0: width, 1: height (canvas units).
    static float PreferredSize(Platform::Engine::GameObject& object, int axis);
    static float MinSize(Platform::Engine::GameObject& object, int axis);
    static float FlexibleSize(Platform::Engine::GameObject& object, int axis);
};

} // namespace Platform::UI
