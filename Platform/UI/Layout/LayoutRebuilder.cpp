// LayoutRebuilder: preferred sizes and the placement of layout groups' children.
#include "Platform/UI/Layout/LayoutRebuilder.h"

#include "Platform/Core/Log.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/Layout/LayoutGroup.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace Platform::UI {

using namespace Platform::Engine;

namespace {

// A stated size that is not a finite number states nothing (like a negative one): it would
// place rectangles nowhere.
bool stated(float value)
{
    return value >= 0.0f && std::isfinite(value);
}

// Sizes and positions a pass computed from non-finite input are not applied: the rectangle keeps
// its last place, and the layout says so.
bool placeable(GameObject& object, std::initializer_list<float> values)
{
    for (float v : values) {
        if (!std::isfinite(v)) {
            Core::Log::Warning("layout: '" + object.name() +
                               "' is not placed: its size or position is not a finite number (check the layout "
                               "element, group padding and spacing above it)");
            return false;
        }
    }
    return true;
}

RectTransform* rectOf(GameObject& object)
{
    return dynamic_cast<RectTransform*>(object.transform().get());
}

LayoutElement* elementOf(GameObject& object)
{
    auto e = object.GetComponent<LayoutElement>();
    return e && e->enabled() ? e.get() : nullptr;
}

HorizontalOrVerticalLayoutGroup* groupOf(GameObject& object)
{
    auto g = object.GetComponent<HorizontalOrVerticalLayoutGroup>();
    return g && g->enabled() ? g.get() : nullptr;
}

// The object's transform without taking a reference to it (the first component is always the
// transform): the changed-only pass looks at many objects it then leaves alone.
const Transform* transformOf(const GameObject& object)
{
    const auto& components = object.components();
    return components.empty() ? nullptr : static_cast<const Transform*>(components.front().get());
}

// What an object does in a pass: an enabled layout group, an enabled size fitter. Kept while the
// tree is unchanged (adding, removing, enabling or disabling a component changes it).
enum Role : uint8_t
{
    kGroup = 1,
    kFitter = 2,
};

struct LayoutRoleTag
{
};

// What a component of this class can do in a pass, whether enabled or not.
uint8_t classLayoutRole(const Component& component)
{
    uint8_t r = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&component) != nullptr ? kGroup : 0;
    if (dynamic_cast<const ContentSizeFitter*>(&component) != nullptr) {
        r |= kFitter;
    }
    return r;
}

// As groupOf and the fitter look-up find them: the first component of each kind decides.
uint8_t rolesOf(GameObject& object)
{
    uint8_t seen = 0;
    uint8_t roles = 0;
    for (const auto& c : object.components()) {
        const uint8_t role = c->ClassValue<LayoutRoleTag>(&classLayoutRole) & ~seen;
        if (role != 0) {
            seen |= role;
            if (c->enabled()) {
                roles |= role;
            }
        }
    }
    return roles;
}

std::vector<GameObject*> layoutChildren(GameObject& object)
{
    std::vector<GameObject*> out;
    for (const auto& child : object.children()) {
        if (!child->activeSelf() || rectOf(*child) == nullptr) {
            continue;
        }
        if (auto* e = elementOf(*child); e != nullptr && e->ignoreLayout) {
            continue;
        }
        out.push_back(child.get());
    }
    return out;
}

float groupPreferred(GameObject& object, HorizontalOrVerticalLayoutGroup& g, int axis)
{
    const auto children = layoutChildren(object);
    const bool mainAxis = (axis == 1) == g.vertical();
    const float pad = axis == 0 ? g.padding.left + g.padding.right : g.padding.top + g.padding.bottom;
    float total = 0.0f;
    const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
    for (GameObject* c : children) {
        // A child whose size the group does not set counts with its own size.
        const Rect r = rectOf(*c)->rect();
        const float s = control ? LayoutRebuilder::PreferredSize(*c, axis) : (axis == 0 ? r.width : r.height);
        total = mainAxis ? total + s : std::max(total, s);
    }
    if (mainAxis && children.size() > 1) {
        total += g.spacing * static_cast<float>(children.size() - 1);
    }
    return total + pad;
}

void setChild(GameObject& object, RectTransform& child, float x, float yFromTop, float w, float h)
{
    if (!placeable(object, {x, yFromTop, w, h})) {
        return;
    }
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta({w, h});
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({x + pivot.x * w, -(yFromTop + (1.0f - pivot.y) * h)});
}

void arrange(GameObject& object, HorizontalOrVerticalLayoutGroup& g)
{
    RectTransform* self = rectOf(object);
    if (self == nullptr) {
        return;
    }
    const Rect area = self->rect();
    const auto children = layoutChildren(object);
    if (children.empty()) {
        return;
    }
    const bool vertical = g.vertical();
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    const float innerW = area.width - g.padding.left - g.padding.right;
    const float innerH = area.height - g.padding.top - g.padding.bottom;
    const float innerMain = vertical ? innerH : innerW;
    const float innerCross = vertical ? innerW : innerH;
    const bool controlMain = vertical ? g.childControlHeight : g.childControlWidth;
    const bool controlCross = vertical ? g.childControlWidth : g.childControlHeight;
    const bool expandMain = vertical ? g.childForceExpandHeight : g.childForceExpandWidth;
    const bool expandCross = vertical ? g.childForceExpandWidth : g.childForceExpandHeight;
    const int column = static_cast<int>(g.childAlignment.get()) % 3;
    const int row = static_cast<int>(g.childAlignment.get()) / 3;
    const float crossAlign = vertical ? column * 0.5f : row * 0.5f;
    const float mainAlign = vertical ? row * 0.5f : column * 0.5f;

    // Cross sizes first: a wrapped label's preferred height depends on the width it gets.
    std::vector<float> crossSize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* rt = rectOf(*children[i]);
        const Rect r = rt->rect();
        float s = vertical ? r.width : r.height;
        if (controlCross) {
            s = expandCross ? innerCross : std::min(innerCross, LayoutRebuilder::PreferredSize(*children[i], cross));
        }
        crossSize[i] = s;
        if (controlCross && placeable(*children[i], {s})) {
            rt->SetSizeWithCurrentAnchors(vertical ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                          s);
        }
    }
    std::vector<float> mainSize(children.size());
    float total = 0.0f;
    float flexible = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect r = rectOf(*children[i])->rect();
        mainSize[i] =
            controlMain ? LayoutRebuilder::PreferredSize(*children[i], main) : (vertical ? r.height : r.width);
        total += mainSize[i];
        const float flex = LayoutRebuilder::FlexibleSize(*children[i], main);
        flexible += controlMain ? (flex > 0.0f ? flex : (expandMain ? 1.0f : 0.0f)) : 0.0f;
    }
    total += g.spacing * static_cast<float>(children.size() - 1);
    float free = innerMain - total;
    float start = 0.0f;
    if (free > 0.0f && flexible > 0.0f) {
        for (size_t i = 0; i < children.size(); ++i) {
            const float flex = LayoutRebuilder::FlexibleSize(*children[i], main);
            const float share = flex > 0.0f ? flex : (expandMain ? 1.0f : 0.0f);
            mainSize[i] += free * share / flexible;
        }
    } else if (free > 0.0f) {
        start = free * mainAlign;
    }
    float pos = start;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* rt = rectOf(*children[i]);
        const float crossOffset = (innerCross - crossSize[i]) * crossAlign;
        if (vertical) {
            setChild(*children[i], *rt, g.padding.left + crossOffset, g.padding.top + pos, crossSize[i], mainSize[i]);
        } else {
            setChild(*children[i], *rt, g.padding.left + pos, g.padding.top + crossOffset, mainSize[i], crossSize[i]);
        }
        pos += mainSize[i] + g.spacing;
    }
}

} // namespace

float LayoutRebuilder::MinSize(GameObject& object, int axis)
{
    if (auto* e = elementOf(object)) {
        const float v = axis == 0 ? e->minWidth : e->minHeight;
        if (stated(v)) {
            return v;
        }
    }
    return 0.0f;
}

float LayoutRebuilder::FlexibleSize(GameObject& object, int axis)
{
    if (auto* e = elementOf(object)) {
        const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        return std::isfinite(v) ? v : -1.0f;
    }
    return -1.0f;
}

float LayoutRebuilder::PreferredSize(GameObject& object, int axis)
{
    const float minimum = MinSize(object, axis);
    if (auto* e = elementOf(object)) {
        const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (stated(v)) {
            return std::max(v, minimum);
        }
    }
    if (auto* g = groupOf(object)) {
        return std::max(groupPreferred(object, *g, axis), minimum);
    }
    if (auto text = object.GetComponent<Text>(); text && text->enabled()) {
        return std::max(axis == 0 ? text->preferredWidth() : text->preferredHeight(), minimum);
    }
    if (auto image = object.GetComponent<Image>(); image && image->enabled() && image->sprite()) {
        const Vector2 size = image->NativeSize();
        return std::max(axis == 0 ? size.x : size.y, minimum);
    }
    // Nothing states a size: it asks for its minimum (a flexible child then takes the free space).
    return minimum;
}

void LayoutRebuilder::layoutOwn(GameObject& root)
{
    if (auto fitter = root.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        if (RectTransform* rt = rectOf(root)) {
            // The preferred size of the object's own content, not a stated size of its own.
            auto measure = [&](int axis, ContentSizeFitter::FitMode mode) {
                if (mode == ContentSizeFitter::FitMode::MinSize) {
                    return MinSize(root, axis);
                }
                if (auto* g = groupOf(root)) {
                    return groupPreferred(root, *g, axis);
                }
                return PreferredSize(root, axis);
            };
            if (fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained) {
                const float size = measure(0, fitter->horizontalFit);
                if (placeable(root, {size})) {
                    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size);
                }
            }
            if (fitter->verticalFit != ContentSizeFitter::FitMode::Unconstrained) {
                const float size = measure(1, fitter->verticalFit);
                if (placeable(root, {size})) {
                    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size);
                }
            }
        }
    }
    if (auto* g = groupOf(root)) {
        ++g->m_ArrangeCount;
        arrange(root, *g);
    }
}

void LayoutRebuilder::Rebuild(GameObject& root)
{
    if (!root.activeInHierarchy()) {
        return;
    }
    layoutOwn(root);
    for (const auto& child : root.children()) {
        Rebuild(*child);
    }
}

// Whether a rectangle's size or a content's preferred size changed in this object or below it
// after the layout version `since`, or the tree there (an object shown, hidden, added, removed or
// reordered, a component added or switched) after the hierarchy version `treeSince`. Where a
// rectangle sits is read by no part of a pass, so a rectangle that only moved is none.
bool changedBelow(const GameObject& object, const Transform& t, uint64_t since, uint64_t treeSince)
{
    return t.subtreeSizeVersion() > since || t.subtreeContentVersion() > since ||
           object.subtreeTreeVersion() > treeSince;
}

void LayoutRebuilder::rebuildChanged(GameObject& object, uint64_t since, uint64_t treeSince, bool parentsChanged)
{
    const Transform* t = transformOf(object);
    if (t == nullptr || (!parentsChanged && !changedBelow(object, *t, since, treeSince)) ||
        !object.activeInHierarchy()) {
        return;
    }
    // Its own part reads its rectangle (and its parents'), its own content's preferred size (a
    // size fitter), its children's rectangles, activity and preferred sizes, and the preferred
    // sizes of children that are groups themselves (they come from further down); a change
    // elsewhere below (a bar's fill, a row inside a child) leaves it as it was. Only a change of its
    // rectangle, or of its own place or activity in the tree (it was not laid out while hidden),
    // moves what lies below it.
    const bool below = parentsChanged || t->sizeVersion() > since || object.treeVersion() > treeSince;
    // An object without a group or a fitter has no part of its own: its children are not looked
    // at for it (a map's content with hundreds of markers is walked once, not twice).
    if (rolesOf(object) != 0) {
        bool own = below || t->contentVersion() > since;
        for (size_t i = 0; !own && i < object.children().size(); ++i) {
            GameObject& child = *object.children()[i];
            const Transform* ct = transformOf(child);
            own = ct != nullptr &&
                  (ct->sizeVersion() > since || ct->contentVersion() > since || child.treeVersion() > treeSince ||
                   (changedBelow(child, *ct, since, treeSince) && (rolesOf(child) & kGroup) != 0));
        }
        if (own) {
            layoutOwn(object);
        }
    }
    for (const auto& child : object.children()) {
        if (const Transform* ct = transformOf(*child);
            below || (ct != nullptr && changedBelow(*child, *ct, since, treeSince))) {
            rebuildChanged(*child, since, treeSince, below);
        }
    }
}

void LayoutRebuilder::RebuildChanged(GameObject& root, uint64_t since, uint64_t treeSince)
{
    const Transform* t = root.transform().get();
    if (t == nullptr) {
        return;
    }
    auto parent = t->parent();
    rebuildChanged(root, since, treeSince, parent && parent->chainShapeVersion() > since);
}

} // namespace Platform::UI
