// The world scene's answer to the game commands: IWorldSceneActions over the characters that the
// scene has registered by id. A loaded map installs one while it stands.
#pragma once

#include "HotfixGamePlay/World/IWorldSceneActions.h"

namespace HotfixGamePlay::World {

class WorldSceneBridge final : public IWorldSceneActions
{
public:
    bool HasNPC(int64_t characterId) const override;
    Platform::Tasks::Task<NPCMoveOutcome> MoveNPCBy(int64_t characterId, float dx, float dy, float speed) override;
    Platform::Tasks::Task<bool> ShowNPCNearPlayer(int64_t characterId) override;
    bool HideNPC(int64_t characterId) override;
    bool UnloadNPC(int64_t characterId) override;
    // The escort game's maps have no walk to a gate for the focused character: false at once.
    Platform::Tasks::Task<bool> MoveNPCToNearGate() override;
    // The game plays on one map, so there is nowhere to jump: completes at once.
    Platform::Tasks::Task<void> MapJump(Platform::Core::ObjectListPtr args) override;
};

} // namespace HotfixGamePlay::World
