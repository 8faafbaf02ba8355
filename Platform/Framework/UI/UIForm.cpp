// The framework's form component: passes the manager's hooks on to the form logic.
#include "Platform/Framework/UI/UIForm.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/Framework/UI/UIFormLogic.h"

#include <exception>

namespace Platform::Framework {

template <typename F> void UIForm::guarded(const char* hook, F&& call)
{
    // A local reference: the hook may close the form or destroy its object.
    auto logic = m_Logic;
    if (!logic) {
        return;
    }
    try {
        call(*logic);
    } catch (const std::exception& e) {
        GameFrameworkLog::Error("UI form '" + ToString() + "' " + hook + " with exception '" + e.what() + "'.");
    } catch (...) {
        GameFrameworkLog::Error("UI form '" + ToString() + "' " + hook + " with an unknown exception.");
    }
}

std::string UIForm::ToString() const
{
    // Built piecewise: g++ 12 at -O3 warns falsely about a chain of operator+ here.
    std::string text = "[";
    text += std::to_string(m_SerialId);
    text += ']';
    text += m_UIFormAssetName;
    return text;
}

void UIForm::OnInit(int serialId, const std::string& uiFormAssetName, UIGroup& uiGroup, bool pauseCoveredUIForm,
                    bool isNewInstance, const Platform::Core::Object& userData)
{
    m_SerialId = serialId;
    m_UIFormAssetName = uiFormAssetName;
    m_UIGroup = &uiGroup;
    m_DepthInUIGroup = 0;
    m_PauseCoveredUIForm = pauseCoveredUIForm;
    if (!isNewInstance) {
        return;
    }
    m_Logic = GetComponent<UIFormLogic>();
    if (!m_Logic) {
        GameFrameworkLog::Error("UI form '" + uiFormAssetName + "' can not get UI form logic.");
        return;
    }
    guarded("OnInit", [&](UIFormLogic& l) { l.OnInit(userData); });
}

void UIForm::OnRecycle()
{
    guarded("OnRecycle", [](UIFormLogic& l) { l.OnRecycle(); });
    m_SerialId = 0;
    m_DepthInUIGroup = 0;
    m_PauseCoveredUIForm = true;
}

void UIForm::OnOpen(const Platform::Core::Object& userData)
{
    guarded("OnOpen", [&](UIFormLogic& l) { l.OnOpen(userData); });
}

void UIForm::OnClose(bool isShutdown, const Platform::Core::Object& userData)
{
    guarded("OnClose", [&](UIFormLogic& l) { l.OnClose(isShutdown, userData); });
}

void UIForm::OnPause()
{
    guarded("OnPause", [](UIFormLogic& l) { l.OnPause(); });
}

void UIForm::OnResume()
{
    guarded("OnResume", [](UIFormLogic& l) { l.OnResume(); });
}

void UIForm::OnCover()
{
    guarded("OnCover", [](UIFormLogic& l) { l.OnCover(); });
}

void UIForm::OnReveal()
{
    guarded("OnReveal", [](UIFormLogic& l) { l.OnReveal(); });
}

void UIForm::OnRefocus(const Platform::Core::Object& userData)
{
    guarded("OnRefocus", [&](UIFormLogic& l) { l.OnRefocus(userData); });
}

void UIForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    guarded("OnUpdate", [&](UIFormLogic& l) { l.OnUpdate(elapseSeconds, realElapseSeconds); });
}

void UIForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    m_DepthInUIGroup = depthInUIGroup;
    guarded("OnDepthChanged", [&](UIFormLogic& l) { l.OnDepthChanged(uiGroupDepth, depthInUIGroup); });
}

} // namespace Platform::Framework
