// The base of the system's forms on top of the framework's form logic: it gives the form's root
// its own drawing layer, an opacity control and a stretched rectangle; fades the form in when it
// opens or resumes and out when it closes itself; re-sorts every nested drawing layer when the
// form's depth changes; and forwards the messenger operations to the launcher's messenger.
//
// Timing the dialogue form relies on: a fading close (Close()) has closed the form by the end of
// the frame in which it was called, and an opening form is fully visible at once (see
// UIExtension::FadeClock).
#pragma once

#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/UI/UIRoutine.h"
#include "Platform/Framework/UI/UIFormLogic.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {
class Canvas;
class CanvasGroup;
} // namespace Platform::UI

namespace Main::Runtime {

class UIBaseForm : public Platform::Framework::UIFormLogic, public IMessenger
{
public:
    // Sorting step between the forms of one group.
    static constexpr int DepthFactor = 100;
    // What every drawing layer of a form adds on top of its group's depth (the group's own layer
    // sits at depth + 10000, see ZarnUIGroupHelper).
    static constexpr int kCanvasBaseOrder = 10000;
    static constexpr float kDefaultFadeSeconds = 0.3f;

    UIBaseForm() = default;
    // A copy (instantiating a form object) starts with no fades running.
    UIBaseForm(const UIBaseForm& other);

    // The main font's file; nothing reads it. An empty path is ignored.
    static void SetMainFont(const std::string& fontPath);
    static const std::string& MainFont() { return s_MainFont; }

    // The sorting order the root's drawing layer had in the template, read at initialisation.
    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    // The current sorting order of the root's drawing layer.
    int Depth() const;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // IMessenger: the three forwarders go to GameEntryMain::Messenger() (std::logic_error when
    // there is none); the two hooks are for subclasses and empty here.
    Platform::Core::Object SendEvent(uint32_t eventName, const Platform::Core::Object& pSender) final;
    void RegisterEvent(uint32_t eventName, RegistFunction pFunction) final;
    void UnRegisterEvent(uint32_t eventName, const RegistFunction& pFunction) final;
    void OnRegisterEvent() override {}
    void OnUnRegisterEvent() override {}

    // Stops the running fades (their handles stay set).
    virtual void StopCoroutine();
    // A fading open, unless the last close was a shutdown.
    virtual void Open();
    // Stops the fades; then, when the root is active in the hierarchy and the fade is not
    // skipped, sets the alpha to 0 and fades it to 1 over fadeTime seconds, then runs
    // fadeComplete. Skipping the fade leaves the alpha as it is.
    virtual void Open(bool ignoreFade, float fadeTime, std::function<void()> fadeComplete);
    virtual void Close();
    // Stops the fades; ignoreFade closes at once (fadeComplete is not run). Otherwise, when the
    // root object itself is active, fades to 0, runs fadeComplete and closes the form; a fading
    // close of an inactive root does nothing.
    virtual void Close(bool ignoreFade, float fadeTime, std::function<void()> fadeComplete);

    const std::shared_ptr<Platform::UI::Canvas>& CachedCanvas() const { return m_CachedCanvas; }
    const std::shared_ptr<Platform::UI::CanvasGroup>& CanvasGroup() const { return m_CanvasGroup; }
    bool IsShutdown() const { return m_IsShutdown; }
    const std::shared_ptr<UIRoutine>& OpenCoroutine() const { return m_OpenCoroutine; }
    const std::shared_ptr<UIRoutine>& CloseCoroutine() const { return m_CloseCoroutine; }

protected:
    std::shared_ptr<Platform::UI::Canvas> m_CachedCanvas;
    std::shared_ptr<Platform::UI::CanvasGroup> m_CanvasGroup;
    bool m_IsShutdown = false;
    std::shared_ptr<UIRoutine> m_OpenCoroutine;
    std::shared_ptr<UIRoutine> m_CloseCoroutine;

private:
    static std::string s_MainFont;
    int m_OriginalDepth = 0;
};

} // namespace Main::Runtime
