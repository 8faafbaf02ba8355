// The scene change before a game procedure whose entry of the procedure table asks for a scene of
// its own: the current resources are released, the target's scene is loaded from its group, and
// the target (named in the procedure data "nextProcedure") is entered once that scene has loaded.
// A scene that does not load, or a target that is no game procedure, is logged and the player
// returns to the main menu instead of waiting.
#pragma once

#include "Main.Runtime/Procedure/ProcedureBase.h"

#include <cstdint>
#include <string>

namespace Platform::Framework {
class GameEventArgs;
}

namespace HotfixBusiness::Procedure {

class ProcedureChangeScene : public Main::Runtime::Procedure::ProcedureBase
{
public:
    static constexpr const char* FullName = "HotfixBusiness.Procedure.ProcedureChangeScene";
    static constexpr const char* NextProcedureData = "nextProcedure";

    void OnEnter(Platform::Framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown) override;

    // Unloads every loaded scene of the game's scene component.
    static void UnloadAllScene();

    const std::string& NextProcedure() const { return m_NextProcedure; }
    const std::string& SceneAssetName() const { return m_SceneAssetName; }
    bool LoadSceneComplete() const { return m_LoadSceneComplete; }

private:
    void onSceneEvent(const Platform::Framework::GameEventArgs& e);
    void subscribe(bool on);
    void backToMainMenu(Platform::Framework::ProcedureOwner& procedureOwner);

    int32_t m_UIFormSerialId = 0;
    bool m_LoadSceneComplete = false;
    bool m_LoadSceneFailed = false;
    std::string m_NextProcedure;
    std::string m_SceneAssetName;
    bool m_Subscribed = false;
};

} // namespace HotfixBusiness::Procedure
