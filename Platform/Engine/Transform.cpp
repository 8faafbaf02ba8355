// Transform: world values from the parent chain, and the hierarchy forwards.
#include "Platform/Engine/Transform.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Platform::Engine {

namespace {
// Works out world values by combining a transform's local values with its parent's, level by level
// up to the root, and numbers the changes that layouts depend on. World matrices and chain
// versions are cached at each level, and dropping them runs down the tree, since everything below
// was built from them. Change numbers run up the tree instead, so a parent can tell that something
// below it changed. The links themselves live on GameObject, so the hierarchy methods forward to
// it.
std::shared_ptr<Transform> shared(Transform* t)
{
    return t != nullptr ? std::static_pointer_cast<Transform>(t->shared_from_this()) : nullptr;
}
} // namespace

// A plain transform without children returns with nothing counted. Otherwise one new number is
// stamped on this transform and its whole parent chain: if the counter goes from 41 to 42, each
// parent's subtree version becomes 42 while siblings keep theirs. With `resizes` false the size
// versions stay as they were.
void Transform::noteShapeChange(bool resizes) const
{
    const GameObject* object = gameObjectPtr();
    if (m_PlacesRectangle || (object != nullptr && !object->m_Children.empty())) {
        ++s_LayoutVersion;
        m_ShapeVersion = s_LayoutVersion;
        if (resizes) {
            ++s_SizingVersion;
            m_SizeVersion = s_LayoutVersion;
        }
        for (const Transform* t = this; t != nullptr; t = t->parentTransform()) {
            t->m_SubtreeShapeVersion = s_LayoutVersion;
            if (resizes) {
                t->m_SubtreeSizeVersion = s_LayoutVersion;
            }
        }
    }
}

void Transform::NoteContentChange() const
{
    // The layout counter moves only to supply a fresh number, comparable with the shape versions;
    // no shape or size version is stamped here.
    ++s_LayoutVersion;
    ++s_SizingVersion;
    m_ContentVersion = s_LayoutVersion;
    for (const Transform* t = this; t != nullptr; t = t->parentTransform()) {
        t->m_SubtreeContentVersion = s_LayoutVersion;
    }
}

uint64_t Transform::chainShapeVersion() const
{
    if (const uint64_t* cached = m_ChainShape.Get()) {
        return *cached;
    }
    const Transform* parent = parentTransform();
    // With an own version of 5 and a parent chain at 9 the result is 9. The recursion fills the
    // parent's cache before this one, which the early stop in dropChainCachesBelow relies on.
    return m_ChainShape.Set(parent != nullptr ? std::max(m_ShapeVersion, parent->chainShapeVersion()) : m_ShapeVersion);
}

Transform* Transform::parentTransform() const
{
    const GameObject* object = gameObjectPtr();
    return object != nullptr && object->m_Parent != nullptr ? object->m_Parent->m_Transform : nullptr;
}

void Transform::dropChainCachesBelow() const
{
    // Depth first with an explicit stack: a deep hierarchy must not exhaust the call stack.
    static std::vector<const Transform*> stack;
    // The stack is static to keep its capacity between calls, so this call works only on the
    // entries above `base`.
    const size_t base = stack.size();
    stack.push_back(this);
    while (stack.size() > base) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (!t->m_WorldMatrix.Valid() && !t->m_Rect.Valid() && !t->m_ChainShape.Valid()) {
            continue;
        }
        t->m_WorldMatrix.Drop();
        t->m_Rect.Drop();
        t->m_ChainShape.Drop();
        if (const GameObject* object = t->gameObjectPtr()) {
            for (const auto& child : object->m_Children) {
                if (child->m_Transform != nullptr) {
                    stack.push_back(child->m_Transform);
                }
            }
        }
    }
}

Matrix2D Transform::localToWorldMatrix() const
{
    if (const Matrix2D* cached = m_WorldMatrix.Get()) {
        return *cached;
    }
    const Transform* parent = parentTransform();
    // The parent's matrix stands on the left, so a point passes through the local values first and
    // the parent's after.
    return m_WorldMatrix.Set(parent != nullptr ? parent->localToWorldMatrix() * localMatrix() : localMatrix());
}

Vector3 Transform::position() const
{
    const Transform* parent = parentTransform();
    // The transform's own angle and scale do not move its own origin, so only the parent's matrix
    // is applied.
    return parent != nullptr ? parent->localToWorldMatrix().Apply(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* parent = parentTransform();
    SetLocalPosition(parent != nullptr ? parent->localToWorldMatrix().Inverse().Apply(world) : world);
}

float Transform::angle() const
{
    const Transform* parent = parentTransform();
    // Angles add up the chain and are not wrapped: 350 under a parent at 20 gives 370.
    return parent != nullptr ? parent->angle() + m_LocalAngle : m_LocalAngle;
}

void Transform::SetAngle(float degrees)
{
    const Transform* parent = parentTransform();
    // Takes the parent's world angle off again: asking for 90 under a parent at 30 stores 60.
    SetLocalAngle(parent != nullptr ? degrees - parent->angle() : degrees);
}

Vector3 Transform::lossyScale() const
{
    const Transform* parent = parentTransform();
    if (parent == nullptr) {
        return m_LocalScale;
    }
    const Vector3 p = parent->lossyScale();
    // Multiplied axis by axis: a parent at (2, 1, 1) and a local scale of (3, 4, 1) give (6, 4,
    // 1).
    return {p.x * m_LocalScale.x, p.y * m_LocalScale.y, p.z * m_LocalScale.z};
}

std::shared_ptr<Transform> Transform::parent() const
{
    return shared(parentTransform());
}

void Transform::SetParent(const std::shared_ptr<Transform>& parent, bool worldPositionStays)
{
    GameObject* object = gameObjectPtr();
    if (object == nullptr) {
        throw std::logic_error("Transform::SetParent: the transform is destroyed");
    }
    object->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const
{
    const GameObject* object = gameObjectPtr();
    // Without its object a transform answers 0 here and in GetSiblingIndex, and Find answers null;
    // GetChild and SetParent throw instead.
    return object != nullptr ? object->childCount() : 0;
}

std::shared_ptr<Transform> Transform::GetChild(size_t index) const
{
    const GameObject* object = gameObjectPtr();
    if (object == nullptr) {
        throw std::logic_error("Transform::GetChild: the transform is destroyed");
    }
    return object->GetChild(index)->transform();
}

std::shared_ptr<Transform> Transform::Find(std::string_view path) const
{
    const GameObject* object = gameObjectPtr();
    if (object == nullptr) {
        return nullptr;
    }
    auto found = object->FindChild(path);
    return found ? found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const
{
    const GameObject* object = gameObjectPtr();
    return object != nullptr ? object->GetSiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index)
{
    if (GameObject* object = gameObjectPtr()) {
        object->SetSiblingIndex(index);
    }
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling()
{
    if (GameObject* object = gameObjectPtr()) {
        object->SetAsLastSibling();
    }
}

} // namespace Platform::Engine
