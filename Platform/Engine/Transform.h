// Transform: where an object sits relative to its parent (2D: position, one rotation angle,
// scale), and the hierarchy seen from the transform side. Every GameObject has exactly one, as its
// first component; it cannot be removed or destroyed on its own.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

#include <memory>
#include <string_view>

namespace Platform::Engine {

class Transform : public Component
{
public:
    Transform() = default;
    Transform(const Transform&) = default;

    // Local values are relative to the parent (world values for a root). Units: world units;
    // angles: degrees, counter-clockwise about z.
    virtual Vector3 localPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 position) { m_LocalPosition = position; }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale) { m_LocalScale = scale; }
    float localAngle() const { return m_LocalAngle; }
    void SetLocalAngle(float degrees) { m_LocalAngle = degrees; }

    // World values, from the parent chain.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float angle() const;
    void SetAngle(float degrees);
    // The product of the scales up the chain (exact without rotation under non-uniform scale).
    Vector3 lossyScale() const;

    Matrix2D localToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return localToWorldMatrix().Inverse().Apply(world); }

    // The hierarchy, as on GameObject.
    std::shared_ptr<Transform> parent() const;
    void SetParent(const std::shared_ptr<Transform>& parent, bool worldPositionStays = true);
    size_t childCount() const;
    std::shared_ptr<Transform> GetChild(size_t index) const;
    // A descendant by a '/'-separated path of child names, inactive ones included.
    std::shared_ptr<Transform> Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

protected:
    // The matrix of this transform's own local values.
    Matrix2D localMatrix() const { return Matrix2D::TRS(localPosition(), m_LocalAngle, m_LocalScale); }

private:
    friend class GameObject;
    Transform* parentTransform() const;

    Vector3 m_LocalPosition;
    Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
    float m_LocalAngle = 0.0f;
};

} // namespace Platform::Engine
