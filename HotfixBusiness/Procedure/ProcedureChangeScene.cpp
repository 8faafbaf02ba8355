// The scene change before a game procedure.
#include "HotfixBusiness/Procedure/ProcedureChangeScene.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixBusiness/Procedure/ProcedureResetMain.h"
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Utils/AssetUtility.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Scene/SceneComponent.h"
#include "Platform/Framework/Scene/SceneEvents.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <fmt/format.h>

namespace HotfixBusiness::Procedure {

using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::Logger;
using Platform::Framework::LoadSceneFailureEventArgs;
using Platform::Framework::LoadSceneSuccessEventArgs;

namespace {

// Loads the scene of the next game procedure and then hands over to that procedure. OnEnter reads
// the procedure's name from the machine's data, subscribes to the scene events and starts the
// load. The event handler only sets flags; OnUpdate reads them and makes the state change, either
// to the named procedure or, on failure, back to the main menu. OnLeave drops the subscription and
// closes the forms.
constexpr const char* kSceneHandler = "ProcedureChangeScene.OnScene";

} // namespace

void ProcedureChangeScene::OnEnter(Platform::Framework::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    const auto next = procedureOwner.GetData(NextProcedureData);
    // Data that is not a string counts as an empty name instead of being read as the wrong type.
    m_NextProcedure = next.Is<std::string>() ? next.Get<std::string>() : std::string();
    // Each visit waits for its own scene: a flag left from an earlier visit does not count.
    m_LoadSceneComplete = false;
    m_LoadSceneFailed = false;
    // An empty name also keeps the error text in OnUpdate from quoting the previous visit's scene.
    m_SceneAssetName.clear();
    UnloadAllResources();
    // Subscribed before LoadScene, so a result reported during that call is not missed. The flags
    // are reset earlier still, or the reset could wipe out such a result.
    subscribe(true);
    if (HotfixCommon::Constant::Procedure::IsJumpScene(m_NextProcedure)) {
        // Set before the load starts, because onSceneEvent compares each report with this name.
        m_SceneAssetName = HotfixFramework::Runtime::AssetUtility::Scene::GetSceneAsset(
            HotfixCommon::Constant::Procedure::FindAssetGroup(m_NextProcedure),
            HotfixCommon::Constant::Procedure::FindSceneName(m_NextProcedure));
        if (auto scenes = GameEntry::Scene()) {
            scenes->LoadScene(m_SceneAssetName);
        } else {
            // Without a scene component no event would come and the procedure would wait forever;
            // the flag lets the next OnUpdate leave.
            m_LoadSceneFailed = true;
        }
    } else {
        // Nothing to load: no scene could ever report, so the change is treated as failed.
        m_LoadSceneFailed = true;
    }
    Logger::Debug(fmt::format("brovik ProcedureChangeScene OnEnter {0}", m_UIFormSerialId), false);
}

void ProcedureChangeScene::OnUpdate(Platform::Framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                                    float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // Failure is tested first, so it wins if both flags are set. With neither set, the procedure
    // simply waits for another frame.
    if (m_LoadSceneFailed) {
        Logger::Error<ProcedureChangeScene>(
            "the scene '" + m_SceneAssetName + "' of '" + m_NextProcedure + "' did not load", true);
        backToMainMenu(procedureOwner);
        return;
    }
    if (!m_LoadSceneComplete) {
        return;
    }
    auto type = ProcedureResetMain::ResolveGameProcedure(procedureOwner, m_NextProcedure);
    // The scene change itself is refused as a target: it would enter again with the same name in
    // the data and load the scene once more, without end.
    if (!type || *type == std::type_index(typeid(ProcedureChangeScene))) {
        Logger::Error<ProcedureChangeScene>("no procedure named '" + m_NextProcedure + "'", true);
        backToMainMenu(procedureOwner);
        return;
    }
    ChangeState(procedureOwner, *type);
}

void ProcedureChangeScene::OnLeave(Platform::Framework::ProcedureOwner& procedureOwner, bool isShutdown)
{
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    // Done before the early return below, so the handlers are removed even when there is no UI
    // component.
    subscribe(false);
    Logger::Debug(fmt::format("brovik ProcedureChangeScene OnLeave {0}", m_UIFormSerialId), false);
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    // The serial id 0 stands for no form here, and a form that has already gone is not closed a
    // second time.
    if (m_UIFormSerialId != 0 && ui->HasUIForm(m_UIFormSerialId)) {
        Logger::Debug("brovik Clost UI", false);
        ui->CloseUIForm(m_UIFormSerialId);
    }
    ui->CloseAllLoadedUIForms();
}

void ProcedureChangeScene::UnloadAllScene()
{
    auto scenes = GameEntry::Scene();
    if (!scenes) {
        return;
    }
    for (const auto& name : scenes->GetLoadedSceneAssetNames()) {
        scenes->UnloadScene(name);
    }
}

void ProcedureChangeScene::onSceneEvent(const Platform::Framework::GameEventArgs& e)
{
    if (e.Id() == LoadSceneSuccessEventArgs::EventId) {
        const auto& success = static_cast<const LoadSceneSuccessEventArgs&>(e);
        // Scene events reach every subscriber, whoever asked for the load, so only a report with
        // this visit's asset name counts. While waiting for scene A, a success for scene B changes
        // nothing.
        if (success.SceneAssetName == m_SceneAssetName) {
            m_LoadSceneComplete = true;
        }
    } else if (e.Id() == LoadSceneFailureEventArgs::EventId) {
        const auto& failure = static_cast<const LoadSceneFailureEventArgs&>(e);
        if (failure.SceneAssetName == m_SceneAssetName) {
            Logger::Error(failure.ErrorMessage, true);
            m_LoadSceneFailed = true;
        }
    }
}

void ProcedureChangeScene::subscribe(bool on)
{
    auto events = GameEntry::Event();
    // Makes repeated calls harmless: a second subscribe(false) finds the flag already false and
    // returns. Without an event component the flag stays as it was, so it never claims a
    // subscription that was not made.
    if (!events || on == m_Subscribed) {
        return;
    }
    m_Subscribed = on;
    // Carries the same owner and handler name as the subscribed handlers but an empty callback,
    // since it only serves to find and remove them and is never subscribed itself.
    const Platform::Framework::EventHandler probe(this, kSceneHandler, {});
    for (int id : {LoadSceneSuccessEventArgs::EventId, LoadSceneFailureEventArgs::EventId}) {
        if (on) {
            // The callback captures this, so the subscription must end before the procedure is
            // destroyed; OnLeave sees to that.
            events->Subscribe(id, Platform::Framework::EventHandler(
                                      this, kSceneHandler,
                                      [this](const Platform::Core::RefObject*,
                                             const Platform::Framework::GameEventArgs& e) { onSceneEvent(e); }));
        } else if (events->Check(id, probe)) {
            events->Unsubscribe(id, probe);
        }
    }
}

void ProcedureChangeScene::backToMainMenu(Platform::Framework::ProcedureOwner& procedureOwner)
{
    // A machine without ProcedureMainMenu is left in its present state.
    if (procedureOwner.HasProcedure(typeid(ProcedureMainMenu))) {
        ChangeState<ProcedureMainMenu>(procedureOwner);
    }
}

} // namespace HotfixBusiness::Procedure
