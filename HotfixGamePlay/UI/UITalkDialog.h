// The game's one dialogue form (UITalkDialog, id 18): a title, a text with the speaker's name, one
// button per option, a close button and an optional automatic choice after a countdown of scaled
// game time. The clock stands still while a dialogue is open; closing sets it running again only
// when it ran at the opening. A chosen option's action runs one frame after the choice, when the
// form has closed, so an action that shows another line opens the form afresh.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
class LayoutElement;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UITalkDialog : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UITalkDialog";
    static constexpr const char* OptionTemplate = "Option_Item";
    static constexpr const char* DefaultTitle = "对话";
    // Option rows are this high with this gap between them (canvas units).
    static constexpr float OptionHeight = 76.5f;
    static constexpr float OptionSpacing = 10.0f;
    // The countdown label is redrawn every this many frames.
    static constexpr int32_t RedrawFrames = 60;

    UITalkDialog() = default;
    UITalkDialog(const UITalkDialog& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnRefocus(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The close button: the line's onCancel at once, then the close.
    void Btn_CloseEvent();

    // The line on screen; null once it was answered or the form closed.
    const DialogueLinePtr& dialogue() const { return m_Dialogue; }
    // Milliseconds of scaled time left on the shown countdown.
    int32_t remainTimeoutMs() const { return m_RemainTimeoutMs; }
    // The option chosen by the countdown, or none (no auto-selection, or an index that names no
    // option of the line).
    std::optional<size_t> autoSelectedIndex() const;
    // The label of option `index` as the row shows it.
    std::string optionLabel(size_t index) const;
    std::optional<bool> originLifeStopped() const { return m_OriginLifeStopped; }

    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Content;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_OptionContainer;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Options;
    std::shared_ptr<Platform::UI::LayoutElement> optionLayout;

private:
    // The line from the argument, or null when it is no dialogue line.
    static DialogueLinePtr lineOf(const Platform::Core::Object& userData);
    void recordTime();
    void refresh();
    void onOptionSelected(size_t index);
    void OnAutoSelectOption(uint64_t generation);
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);

    static Platform::Tasks::Task<void> runNextFrame(DialogueAction action);
    static Platform::Tasks::Task<void> countdown(std::weak_ptr<UITalkDialog> self, uint64_t generation,
                                                 int32_t milliseconds);
    static Platform::Tasks::Task<void> resetListLater(std::weak_ptr<UITalkDialog> self, uint64_t generation);

    DialogueLinePtr m_Dialogue;
    // Whether the clock was stopped when the form opened; none while closed (no record yet).
    std::optional<bool> m_OriginLifeStopped;
    // The form's hold on the clock while it is open.
    Life::LifeTime::Hold m_ClockHold;
    int32_t m_RemainTimeoutMs = 0;
    // Frames since the instance was created.
    int32_t m_UpdateTick = 0;
    // Bumped by every shown line and every close: a countdown or a deferred list reset of an
    // earlier line finds another generation and does nothing.
    uint64_t m_Generation = 0;
};

} // namespace HotfixGamePlay::UI
