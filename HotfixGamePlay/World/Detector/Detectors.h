// The typed detectors: what each one takes for its target (a tag, a layer, or an interface the
// other collider's object carries). Each is a small BaseDetector named after its class.
#pragma once

#include "HotfixGamePlay/World/Detector/BaseDetector.h"

#include <string>

namespace HotfixGamePlay::World {

// A collider with the tag (any tag when it is empty) whose object can be hit.
class NormalAttackDetector final : public BaseDetector
{
public:
    NormalAttackDetector() : BaseDetector("NormalAttackDetector") {}
    explicit NormalAttackDetector(std::string tag) : BaseDetector("NormalAttackDetector"), m_TargetTag(std::move(tag))
    {
    }
    void SetTag(std::string tag) { m_TargetTag = std::move(tag); }
    const std::string& targetTag() const { return m_TargetTag; }
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;

private:
    std::string m_TargetTag;
};

// Loot on the ground (the same tag rule; nothing sets the tag, so any tag).
class LootItemDetector final : public BaseDetector
{
public:
    LootItemDetector() : BaseDetector("LootItemDetector") {}
    const std::string& targetTag() const { return m_TargetTag; }
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;

private:
    std::string m_TargetTag;
};

// A collider tagged "Gate" whose object is an interactive map gate.
class MapGateDetector final : public BaseDetector
{
public:
    MapGateDetector() : BaseDetector("MapGateDetector") {}
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
};

// A collider on the layer named "NPC". Its test calls the callbacks itself as well, so a matching
// contact calls the detect (or end-of-detect) callbacks twice: once from the test, once after it.
class NPCDetector final : public BaseDetector
{
public:
    static constexpr const char* kLayerName = "NPC";
    NPCDetector() : BaseDetector("NPCDetector") {}
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
};

// Nothing makes a character talkable or shoppable yet: these never match.
class TalkableNPCDetector final : public BaseDetector
{
public:
    TalkableNPCDetector() : BaseDetector("TalkableNPCDetector") {}
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>&) override { return false; }
};

class ShopableNPCDetector final : public BaseDetector
{
public:
    ShopableNPCDetector() : BaseDetector("ShopableNPCDetector") {}
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>&) override { return false; }
};

// A collider whose object follows routes between places.
class RouteResponderDetector final : public BaseDetector
{
public:
    RouteResponderDetector() : BaseDetector("RouteResponderDetector") {}
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
};

// A collider tagged "Wall".
class WallDetector final : public BaseDetector
{
public:
    WallDetector() : BaseDetector("WallDetector") {}
    bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
};

} // namespace HotfixGamePlay::World
