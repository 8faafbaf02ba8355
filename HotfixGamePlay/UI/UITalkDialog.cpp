// The dialogue form.
#include "HotfixGamePlay/UI/UITalkDialog.h"

#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/UI/ModalFormBinding.h"
#include "HotfixGamePlay/UI/Option_Item.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Time.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <cmath>

namespace HotfixGamePlay::UI {

using Platform::Core::Object;

std::vector<std::string> UITalkDialog::BindKinds() const
{
    return {"Platform.UI.Text", "Main.Runtime.UIButtonSuper", "Platform.UI.Text", "Platform.Engine.RectTransform",
            "Platform.UI.LoopListView"};
}

void UITalkDialog::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_TxtM_Title, m_Btn_Close, m_TxtM_Content, m_Trans_OptionContainer, m_VListS_Options);
}

void UITalkDialog::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    const auto weak = ModalForm::Start(*this);
    if (m_Trans_OptionContainer) {
        if (auto container = m_Trans_OptionContainer->gameObject()) {
            optionLayout = container->GetComponent<Platform::UI::LayoutElement>();
        }
    }
    if (m_VListS_Options) {
        StartFormList(m_VListS_Options, weak, &UITalkDialog::OnGetItemByIndex, "dialogue form's option list");
    }
}

DialogueLinePtr UITalkDialog::lineOf(const Object& userData)
{
    return userData.As<DialogueLine>();
}

void UITalkDialog::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Until a record is taken a close leaves the clock alone.
    m_OriginLifeStopped.reset();
    m_ClockHold.reset();
    auto line = lineOf(userData);
    if (!line) {
        // At once, without the fade.
        Close(true, 0.0f, nullptr);
        return;
    }
    // The fields are the caller's at this showing; the options and the automatic choice stay
    // shared with the caller.
    m_Dialogue = std::make_shared<DialogueLine>(*line);
    recordTime();
    refresh();
}

void UITalkDialog::OnRefocus(const Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    auto line = lineOf(userData);
    if (!line) {
        // At once, without the fade.
        Close(true, 0.0f, nullptr);
        return;
    }
    // The clock record of the first opening stands.
    m_Dialogue = std::make_shared<DialogueLine>(*line);
    refresh();
}

void UITalkDialog::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    ++m_Generation;
    m_Dialogue = nullptr;
    m_RemainTimeoutMs = 0;
    m_OriginLifeStopped.reset();
    // A clock the form stopped runs again.
    m_ClockHold.reset();
}

void UITalkDialog::recordTime()
{
    auto clock = Life::GameState::Clock();
    // Without a clock there is nothing to restore.
    m_OriginLifeStopped = !clock || clock->Stopped();
    m_ClockHold = clock ? clock->HoldStill() : nullptr;
}

std::optional<size_t> UITalkDialog::autoSelectedIndex() const
{
    if (!m_Dialogue || !m_Dialogue->autoSelection) {
        return std::nullopt;
    }
    // An index naming no option of the line is no automatic choice at all.
    const int32_t index = m_Dialogue->autoSelection->choiceIdx;
    if (index < 0 || static_cast<size_t>(index) >= m_Dialogue->choices.size()) {
        return std::nullopt;
    }
    return static_cast<size_t>(index);
}

std::string UITalkDialog::optionLabel(size_t index) const
{
    if (!m_Dialogue || index >= m_Dialogue->choices.size()) {
        return {};
    }
    const auto& text = m_Dialogue->choices[index].text;
    if (autoSelectedIndex() == index) {
        // Whole seconds left, truncated.
        return text + "(" + std::to_string(m_RemainTimeoutMs / 1000) + "s后自动选择)";
    }
    return text;
}

void UITalkDialog::refresh()
{
    const uint64_t generation = ++m_Generation;
    m_RemainTimeoutMs = 0;
    try {
        const auto& line = *m_Dialogue;
        if (autoSelectedIndex()) {
            m_RemainTimeoutMs = line.autoSelection->timeoutMs;
            countdown(std::static_pointer_cast<UITalkDialog>(shared_from_this()), generation,
                      line.autoSelection->timeoutMs)
                .Forget();
        }
        if (m_TxtM_Content) {
            m_TxtM_Content->SetText(line.speakerName.empty() ? line.text : line.speakerName + ": " + line.text);
        }
        if (m_TxtM_Title) {
            m_TxtM_Title->SetText(line.title.empty() ? DefaultTitle : line.title);
        }
        const auto n = static_cast<int>(line.choices.size());
        if (optionLayout) {
            optionLayout->minHeight =
                n > 0 ? static_cast<float>(n) * OptionHeight + (n * OptionSpacing - OptionSpacing) : 0.0f;
        }
        if (m_VListS_Options && m_VListS_Options->initialized()) {
            m_VListS_Options->SetListItemCount(n, true);
            m_VListS_Options->RefreshAllShownItem();
        }
        resetListLater(std::static_pointer_cast<UITalkDialog>(shared_from_this()), generation).Forget();
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("The dialogue line cannot be shown: ") + e.what());
    }
}

Platform::Tasks::Task<void> UITalkDialog::resetListLater(std::weak_ptr<UITalkDialog> self, uint64_t generation)
{
    // The option area's height changed; its list lays out again once the layout pass has run.
    co_await Platform::Tasks::NextFrame();
    auto form = self.lock();
    if (!form || form->m_Generation != generation || !form->m_VListS_Options ||
        !form->m_VListS_Options->initialized()) {
        co_return;
    }
    form->m_VListS_Options->ResetListView(true);
}

Platform::Tasks::Task<void> UITalkDialog::countdown(std::weak_ptr<UITalkDialog> self, uint64_t generation,
                                                    int32_t milliseconds)
{
    co_await Platform::Tasks::Delay(milliseconds > 0 ? milliseconds : 0);
    auto form = self.lock();
    if (!form || form->m_Generation != generation) {
        co_return;
    }
    form->OnAutoSelectOption(generation);
}

std::shared_ptr<Platform::UI::LoopListViewItem> UITalkDialog::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                               int index)
{
    if (!m_Dialogue || index < 0 || static_cast<size_t>(index) >= m_Dialogue->choices.size()) {
        return nullptr;
    }
    auto item = list.NewListViewItem(OptionTemplate);
    if (!item) {
        return nullptr;
    }
    auto row = item->gameObject() ? item->gameObject()->GetComponent<Option_Item>() : nullptr;
    if (!row) {
        return item;
    }
    std::weak_ptr<UITalkDialog> weak = std::static_pointer_cast<UITalkDialog>(shared_from_this());
    const uint64_t generation = m_Generation;
    const auto choice = static_cast<size_t>(index);
    row->BindOption(optionLabel(choice), [weak, generation, choice]() {
        // A row left over from an earlier line, or clicked after the close, chooses nothing.
        if (auto self = weak.lock(); self && self->m_Generation == generation) {
            self->onOptionSelected(choice);
        }
    });
    return item;
}

void UITalkDialog::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UIFixBaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    ++m_UpdateTick;
    if (m_RemainTimeoutMs <= 0) {
        return;
    }
    // Scaled frame time in whole milliseconds, truncated.
    m_RemainTimeoutMs -= static_cast<int32_t>(Platform::Engine::Time::deltaTime() * 1000.0f);
    if (m_RemainTimeoutMs < 0) {
        m_RemainTimeoutMs = 0;
    }
    if (m_UpdateTick % RedrawFrames == 0 && m_VListS_Options && m_VListS_Options->initialized()) {
        m_VListS_Options->RefreshAllShownItem();
    }
}

void UITalkDialog::onOptionSelected(size_t index)
{
    if (!m_Dialogue || index >= m_Dialogue->choices.size()) {
        return;
    }
    auto action = m_Dialogue->choices[index].onSelect;
    // The line is answered: nothing else of it may run, whatever arrives before the close ends.
    m_Dialogue = nullptr;
    ++m_Generation;
    if (action) {
        runNextFrame(std::move(action)).Forget();
    }
    Close();
}

void UITalkDialog::OnAutoSelectOption(uint64_t generation)
{
    if (generation != m_Generation) {
        return;
    }
    if (auto index = autoSelectedIndex()) {
        onOptionSelected(*index);
    }
}

void UITalkDialog::Btn_CloseEvent()
{
    if (!m_Dialogue) {
        return;
    }
    auto cancel = m_Dialogue->onCancel;
    m_Dialogue = nullptr;
    const uint64_t generation = ++m_Generation;
    if (cancel) {
        cancel();
    }
    // An onCancel that showed another line (a refocus of this open form) keeps the form open for
    // it: closing now would drop that line unseen.
    if (m_Generation != generation) {
        return;
    }
    Close();
}

Platform::Tasks::Task<void> UITalkDialog::runNextFrame(DialogueAction action)
{
    co_await Platform::Tasks::NextFrame();
    action();
}

} // namespace HotfixGamePlay::UI
