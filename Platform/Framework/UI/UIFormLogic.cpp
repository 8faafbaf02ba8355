// Form logic base: availability and visibility.
#include "Platform/Framework/UI/UIFormLogic.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/Framework/UI/UIForm.h"

namespace Platform::Framework {

std::shared_ptr<UIForm> UIFormLogic::Form() const
{
    return Platform::Engine::IsAlive(this) ? GetComponent<UIForm>() : nullptr;
}

void UIFormLogic::SetVisible(bool visible)
{
    if (!m_Available) {
        GameFrameworkLog::Warning("UI form '" + name() + "' is not available.");
        return;
    }
    if (m_Visible == visible) {
        return;
    }
    m_Visible = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::OnInit(const Platform::Core::Object& /*userData*/)
{
    m_CachedTransform = transform();
    if (auto go = gameObject()) {
        m_OriginalLayer = go->layer();
    }
}

void UIFormLogic::OnOpen(const Platform::Core::Object& /*userData*/)
{
    m_Available = true;
    m_Visible = false;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool /*isShutdown*/, const Platform::Core::Object& /*userData*/)
{
    if (auto go = gameObject()) {
        go->SetLayer(m_OriginalLayer);
    }
    SetVisible(false);
    m_Available = false;
}

void UIFormLogic::InternalSetVisible(bool visible)
{
    if (auto go = gameObject()) {
        go->SetActive(visible);
    }
}

} // namespace Platform::Framework
