// LayoutRebuilder: the layout pass over a UI tree, parents first: a content size fitter sizes
// its object, then a layout group places its children, then the children's own subtrees follow.
// Preferred sizes come from, in this order: a LayoutElement's stated size, a layout group's
// content, a text label's text, an image's sprite, and otherwise its minimum (0 unless stated); a
// group counts a child whose size it does not control with the child's own size.
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"

#include <cstdint>

namespace Platform::UI {

class LayoutRebuilder
{
public:
    static void Rebuild(Platform::Engine::GameObject& root);
    // The same pass restricted to what can move since a complete pass: the changes of rectangles'
    // sizes and of contents' preferred sizes (Transform::NoteContentChange) after the transforms'
    // layout version `since`, and the changes of the tree (GameObject::treeVersion) after the
    // hierarchy version `treeSince`. A subtree is visited when something in it changed, or when one
    // of its parents' rectangles did (they size it). With a layout that was complete then, the
    // result is the full pass's.
    static void RebuildChanged(Platform::Engine::GameObject& root, uint64_t since, uint64_t treeSince);
    // axis 0: width, 1: height (canvas units).
    static float PreferredSize(Platform::Engine::GameObject& object, int axis);
    static float MinSize(Platform::Engine::GameObject& object, int axis);
    static float FlexibleSize(Platform::Engine::GameObject& object, int axis);

private:
    // The object's own part of a pass: its size fitter, then its group's placing.
    static void layoutOwn(Platform::Engine::GameObject& object);
    static void rebuildChanged(Platform::Engine::GameObject& object, uint64_t since, uint64_t treeSince,
                               bool parentsChanged);
};

} // namespace Platform::UI
