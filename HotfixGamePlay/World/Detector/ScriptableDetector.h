// Detector assets: small authored objects that make a fresh detector on request, each kind with
// the entry and order it has in the authoring menu.
#pragma once

#include "HotfixGamePlay/World/Detector/Detectors.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::World {

// Lets content choose a kind of detector as data and get a new instance of it through one virtual
// call. A template supplies that call for kinds that need no settings, and a kind with settings
// overrides it to pass them on. The detectors share no state with the asset that made them.
class ScriptableDetectorBase
{
public:
    virtual ~ScriptableDetectorBase() = default;
    // A new detector at every call.
    virtual std::shared_ptr<IDetector> GetDetector() const = 0;
};

// T needs a default constructor and must derive from IDetector, or the returned pointer does not
// convert.
template <typename T> class ScriptableDetector : public ScriptableDetectorBase
{
public:
    std::shared_ptr<IDetector> GetDetector() const override { return std::make_shared<T>(); }
};

class ScriptableAttackDetector final : public ScriptableDetector<NormalAttackDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableAttackDetector";
    static constexpr int kMenuOrder = 4;
    std::string enemyTag;
    // The tag is copied into the detector, so a later change to enemyTag reaches only detectors
    // made after it. An empty tag accepts objects of any tag.
    std::shared_ptr<IDetector> GetDetector() const override { return std::make_shared<NormalAttackDetector>(enemyTag); }
};

class ScriptableLootItemDetector final : public ScriptableDetector<LootItemDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableLootItemDetector";
    static constexpr int kMenuOrder = 1;
};

class ScriptableMapGateDetector final : public ScriptableDetector<MapGateDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableMapGateDetector";
    static constexpr int kMenuOrder = 5;
};

class ScriptableNPCDetector final : public ScriptableDetector<NPCDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableNPCDetector";
    // The loot kind also has 1, so an order does not identify a kind.
    static constexpr int kMenuOrder = 1;
};

// Its detector's target test returns false for every collider, so no contact counts as a match.
class ScriptableNPCShopDetector final : public ScriptableDetector<ShopableNPCDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableNPCShopDetector";
    static constexpr int kMenuOrder = 3;
};

class ScriptableNPCTalkDetector final : public ScriptableDetector<TalkableNPCDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableNPCTalkDetector";
    static constexpr int kMenuOrder = 2;
};

class ScriptableWallDetector final : public ScriptableDetector<WallDetector>
{
public:
    static constexpr const char* kMenuName = "CollisionDetector/ScriptableWallDetector";
    static constexpr int kMenuOrder = 5;
};

} // namespace HotfixGamePlay::World
