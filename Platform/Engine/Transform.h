// Transform: where an object sits relative to its parent (2D: position, one rotation angle,
// scale), and the hierarchy seen from the transform side. Every GameObject has exactly one, as its
// first component; it cannot be removed or destroyed on its own.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

#include <cstdint>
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
    virtual void SetLocalPosition(Vector3 position)
    {
        if (!(position == m_LocalPosition)) {
            m_LocalPosition = position;
            notePlacementChange();
        }
    }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale)
    {
        if (!(scale == m_LocalScale)) {
            m_LocalScale = scale;
            notePlacementChange();
            noteShapeChange();
        }
    }
    float localAngle() const { return m_LocalAngle; }
    void SetLocalAngle(float degrees)
    {
        if (degrees != m_LocalAngle) {
            m_LocalAngle = degrees;
            notePlacementChange();
            noteShapeChange();
        }
    }

    // Counts every change of any transform's own values, plain positions included. It only grows.
    static uint64_t placementVersion() { return s_PlacementVersion; }

    // Counts changes to the values UI rectangles are laid out from: every value of a
    // RectTransform, and the scale and angle of a transform with children (they size every
    // rectangle below). A plain transform's position, and the scale and angle of a plain leaf,
    // size no rectangle and are left out. Setting the value a transform has is no change. It only
    // grows, so a layout stays good while it is unchanged.
    static uint64_t layoutVersion() { return s_LayoutVersion; }
    // The layoutVersion() of the last such change of this transform's own values, and of the last
    // one of this transform or anything below it (0: none). A layout or a check that reads a few
    // rectangles asks these instead of redoing its work after every change anywhere; a change of
    // the tree itself (parents, activity) is counted apart, in the engine's hierarchy version.
    uint64_t shapeVersion() const { return m_ShapeVersion; }
    uint64_t subtreeShapeVersion() const { return m_SubtreeShapeVersion; }
    // The newest shapeVersion() of this transform and its parents: what its world rectangle was
    // last changed by.
    uint64_t chainShapeVersion() const;
    // The same for the changes that can size a rectangle, leaving out those that only move one (a
    // RectTransform's anchored position): a layout pass reads sizes, never where a rectangle sits,
    // so a marker moving every frame needs none. Numbered in layoutVersion() like the shapes.
    uint64_t sizeVersion() const { return m_SizeVersion; }
    uint64_t subtreeSizeVersion() const { return m_SubtreeSizeVersion; }
    // Counts the changes of sizes and of contents' preferred sizes (NoteContentChange): what a
    // layout pass reads of the transforms. It only grows.
    static uint64_t sizingVersion() { return s_SizingVersion; }
    // Tells that a component of this object places its children's rectangles in the layout pass
    // (a layout group): from then on a child that moves counts as sized, as the pass puts it back.
    void MarkChildrenArranged() { m_ArrangesChildren = true; }
    // Marks a change of what this object's own content asks of the layout (a label's text, an
    // image's sprite: its preferred size), numbered in layoutVersion() like the shapes. No
    // rectangle changed: the layout redoes the size fitter of this object and the groups above
    // it that read the size, and leaves the rest of the tree alone.
    void NoteContentChange() const;
    // The layoutVersion() of the last content change of this object, and of the last one of this
    // object or anything below it (0: none).
    uint64_t contentVersion() const { return m_ContentVersion; }
    uint64_t subtreeContentVersion() const { return m_SubtreeContentVersion; }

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
    // Counts a change of a value that places rectangles (see layoutVersion); `resizes`: it can
    // change a rectangle's size too (see sizeVersion).
    void noteShapeChange(bool resizes = true) const;
    // Counts a change of a value that places this transform (see placementVersion) and drops
    // what was worked out from it here and below.
    void notePlacementChange() const
    {
        ++s_PlacementVersion;
        dropChainCaches();
    }

    // A value worked out from the parent chain (a world matrix, a rectangle), kept until this
    // transform, one of its parents or its place in the tree changes: each such change drops it
    // here and below (dropChainCaches). A copy starts empty: the copied object has a chain of its
    // own.
    template <typename T> class ChainCache
    {
    public:
        ChainCache() = default;
        ChainCache(const ChainCache&) {}
        ChainCache& operator=(const ChainCache&)
        {
            m_Valid = false;
            return *this;
        }
        const T* Get() const { return m_Valid ? &m_Value : nullptr; }
        const T& Set(const T& value) const
        {
            m_Value = value;
            m_Valid = true;
            return m_Value;
        }
        bool Valid() const { return m_Valid; }
        void Drop() const { m_Valid = false; }

    private:
        mutable T m_Value{};
        mutable bool m_Valid = false;
    };

    // Drops the chain caches of this transform and of everything below it. A value is only ever
    // worked out after its parent's, so below a transform whose caches are all empty every cache
    // that depends on it is empty too, and the walk stops there: a transform that moves every
    // frame costs one check, and a large subtree is walked once per time its values are asked for.
    void dropChainCaches() const
    {
        if (m_WorldMatrix.Valid() || m_Rect.Valid() || m_ChainShape.Valid()) {
            dropChainCachesBelow();
        }
    }

private:
    friend class GameObject;
    friend class RectTransform;
    Transform* parentTransform() const;
    void dropChainCachesBelow() const;

    Vector3 m_LocalPosition;
    Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
    float m_LocalAngle = 0.0f;
    // Set by RectTransform: every value of it places a rectangle.
    bool m_PlacesRectangle = false;
    // See MarkChildrenArranged.
    bool m_ArrangesChildren = false;
    mutable uint64_t m_ShapeVersion = 0;
    mutable uint64_t m_SubtreeShapeVersion = 0;
    mutable uint64_t m_SizeVersion = 0;
    mutable uint64_t m_SubtreeSizeVersion = 0;
    mutable uint64_t m_ContentVersion = 0;
    mutable uint64_t m_SubtreeContentVersion = 0;
    // UI drawing, hit tests and map markers ask for world matrices far more often than
    // transforms move.
    ChainCache<Matrix2D> m_WorldMatrix;
    // A RectTransform's rect(): every rectangle below asks for it at every level of its world
    // values. Kept here, beside the matrix, so one walk drops both.
    ChainCache<Rect> m_Rect;
    // chainShapeVersion(): scroll views and lists ask for it every frame to learn that nothing
    // moved. Every shape change is a placement change too, so the same walk drops it.
    ChainCache<uint64_t> m_ChainShape;
    // Main thread only, like the hierarchy.
    static inline uint64_t s_LayoutVersion = 0;
    static inline uint64_t s_SizingVersion = 0;
    static inline uint64_t s_PlacementVersion = 0;
};

} // namespace Platform::Engine
