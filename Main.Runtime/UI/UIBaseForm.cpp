// The system's form base: drawing layer, fades, depth sorting and messenger forwarding.
#include "Main.Runtime/UI/UIBaseForm.h"

#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text/Text.h"

#include <stdexcept>

namespace Main::Runtime {

using Platform::Engine::GameObject;

// Ties a form's canvas, opacity and event hooks to the framework's lifecycle calls. OnInit caches
// the canvas and the opacity group that the depth and fade code use later, so it has to run first.
// OnOpen and OnResume start a fade in; a fading Close ends by asking UIExtension to close the
// form. Both fades drive the same opacity group, so each Open or Close that takes arguments first
// stops whatever fade is running.
std::string UIBaseForm::s_MainFont;

// The canvas, the opacity group and the fade handles are not copied, since they belong to the
// other form's object; they stay empty until OnInit and the fades set them here.
UIBaseForm::UIBaseForm(const UIBaseForm& other)
    : Platform::Framework::UIFormLogic(other), IMessenger(other), m_OriginalDepth(other.m_OriginalDepth)
{
}

void UIBaseForm::SetMainFont(const std::string& fontPath)
{
    if (fontPath.empty()) {
        return;
    }
    s_MainFont = fontPath;
    // A label made with the font once, so that the font is loaded before a form needs it.
    auto probe = GameObject::Create("MainFontProbe", nullptr, Platform::Engine::TransformKind::Rect);
    probe->AddComponent<Platform::UI::Text>();
    GameObject::DestroyImmediate(probe);
}

int UIBaseForm::Depth() const
{
    // Before OnInit there is no cached canvas, and the depth reads as 0.
    return m_CachedCanvas ? m_CachedCanvas->sortingOrder() : 0;
}

void UIBaseForm::OnInit(const Platform::Core::Object& userData)
{
    Platform::Framework::UIFormLogic::OnInit(userData);
    auto root = gameObject();
    m_CachedCanvas = root->GetOrAddComponent<Platform::UI::Canvas>();
    m_CachedCanvas->SetOverrideSorting(true);
    // Has to be read before the first OnDepthChanged, which overwrites the sorting order and adds
    // this value into the new one.
    m_OriginalDepth = m_CachedCanvas->sortingOrder();
    m_CanvasGroup = root->GetOrAddComponent<Platform::UI::CanvasGroup>();
    if (auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(transform())) {
        // Anchors at opposite corners with no offset and no extra size make the form cover its
        // parent exactly, whatever the parent's size.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    // Pointer hits: the UI runtime hit-tests the graphics of every canvas, so the root's drawing
    // layer is all a form needs to receive them.
}

void UIBaseForm::OnOpen(const Platform::Core::Object& userData)
{
    Platform::Framework::UIFormLogic::OnOpen(userData);
    // Runs on each open and is paired with OnUnRegisterEvent in OnClose, so a form that is
    // reopened registers again.
    OnRegisterEvent();
    Open();
}

void UIBaseForm::OnClose(bool isShutdown, const Platform::Core::Object& userData)
{
    Platform::Framework::UIFormLogic::OnClose(isShutdown, userData);
    // Stored on each close, so an ordinary close also clears the flag left by an earlier shutdown.
    m_IsShutdown = isShutdown;
    if (isShutdown) {
        StopCoroutine();
    }
    OnUnRegisterEvent();
}

void UIBaseForm::OnResume()
{
    Platform::Framework::UIFormLogic::OnResume();
    Open();
}

void UIBaseForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    // Taken before the loop, because the loop rewrites the very canvas that Depth reads.
    const int oldDepth = Depth();
    Platform::Framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    auto root = gameObject();
    if (!root) {
        return;
    }
    // Every layer keeps its offset from the root; the root's own layer comes first, so the
    // offsets are all taken against the old root order.
    const int base = uiGroupDepth + depthInUIGroup * DepthFactor + m_OriginalDepth + kCanvasBaseOrder;
    // Example: group depth 200, place 3 and original depth 5 give a base of 200 + 300 + 5 + 10000
    // = 10505. A root at 5 moves to 10505 and a nested canvas at 7 to 10507. At place 4 the base
    // is 10605, and the nested canvas goes to 10605 + (10507 - 10505) = 10607.
    for (const auto& canvas : root->GetComponentsInChildren<Platform::UI::Canvas>(true)) {
        canvas->SetSortingOrder(base + (canvas->sortingOrder() - oldDepth));
    }
}

Platform::Core::Object UIBaseForm::SendEvent(uint32_t eventName, const Platform::Core::Object& pSender)
{
    // Looked up on each call and not kept by the form; a missing messenger throws, so an event is
    // not dropped silently.
    auto messenger = GameEntryMain::Messenger();
    if (!messenger) {
        throw std::logic_error("UIBaseForm::SendEvent: no messenger component");
    }
    return messenger->SendEvent(eventName, pSender);
}

void UIBaseForm::RegisterEvent(uint32_t eventName, RegistFunction pFunction)
{
    auto messenger = GameEntryMain::Messenger();
    if (!messenger) {
        throw std::logic_error("UIBaseForm::RegisterEvent: no messenger component");
    }
    messenger->RegisterEvent(eventName, std::move(pFunction));
}

void UIBaseForm::UnRegisterEvent(uint32_t eventName, const RegistFunction& pFunction)
{
    auto messenger = GameEntryMain::Messenger();
    if (!messenger) {
        throw std::logic_error("UIBaseForm::UnRegisterEvent: no messenger component");
    }
    messenger->UnRegisterEvent(eventName, pFunction);
}

void UIBaseForm::StopCoroutine()
{
    if (m_OpenCoroutine) {
        m_OpenCoroutine->Stop();
    }
    if (m_CloseCoroutine) {
        m_CloseCoroutine->Stop();
    }
}

void UIBaseForm::Open()
{
    // Only this overload checks the shutdown flag; the one with arguments fades regardless.
    if (!m_IsShutdown) {
        Open(false, kDefaultFadeSeconds, nullptr);
    }
}

void UIBaseForm::Open(bool ignoreFade, float fadeTime, std::function<void()> fadeComplete)
{
    StopCoroutine();
    auto root = gameObject();
    // None of these exits runs fadeComplete, so a caller can't count on it being called.
    if (ignoreFade || !root || !root->activeInHierarchy() || !m_CanvasGroup) {
        return;
    }
    m_CanvasGroup->SetAlpha(0.0f);
    m_OpenCoroutine = UIExtension::FadeToAlpha(m_CanvasGroup, 1.0f, fadeTime, std::move(fadeComplete));
}

void UIBaseForm::Close()
{
    Close(false, kDefaultFadeSeconds, nullptr);
}

void UIBaseForm::Close(bool ignoreFade, float fadeTime, std::function<void()> fadeComplete)
{
    StopCoroutine();
    if (ignoreFade) {
        UIExtension::CloseUIForm(*this);
        return;
    }
    auto root = gameObject();
    // Open asks for activity in the whole hierarchy, this only for the root's own flag: a form
    // under an inactive parent still starts its closing fade.
    if (!root || !root->activeSelf() || !m_CanvasGroup) {
        return;
    }
    // The form holds the fade's handle, so a strong pointer in the callback could keep the form
    // alive through itself.
    std::weak_ptr<UIBaseForm> weak = std::static_pointer_cast<UIBaseForm>(shared_from_this());
    m_CloseCoroutine = UIExtension::FadeToAlpha(m_CanvasGroup, 0.0f, fadeTime, [weak, fadeComplete]() {
        // Runs before the checks below, so it is called even if the form is already gone; it may
        // also close the form itself, which the validity check then notices.
        if (fadeComplete) {
            fadeComplete();
        }
        auto self = weak.lock();
        if (!self || !Platform::Engine::IsAlive(self)) {
            return;
        }
        // A form closed by other means while it faded (its owner closed it) is left alone.
        auto ui = GameEntryMain::UI();
        if (ui && ui->IsValidUIForm(self->Form())) {
            UIExtension::CloseUIForm(*self);
        }
    });
}

} // namespace Main::Runtime
