// A save slot's row.
#include "HotfixGamePlay/UI/Save_Item.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/CardBinding.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "HotfixGamePlay/UI/GameTexts.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using ItemForms::SetText;

namespace {
// The slot becomes empty and its game is removed from the settings store.
void deleteSave(const Life::GameSavePtr& slot)
{
    // The slot must not be null, since the warning below reads its key; both callers test it
    // first.
    if (auto engine = Life::LifeEngine::GetInstance()) {
        engine->DeleteSave(slot);
    } else {
        Platform::Core::Log::Warning("No life engine: the slot " + slot->EntryKey + " cannot be deleted");
    }
}
} // namespace

std::vector<std::string> Save_Item::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    // The order matches the widgets of GetBindComponents: background first, then four texts, the
    // delete button at index 5 and its label last.
    return {"Platform.UI.Image", text, text, text, text, "Main.Runtime.UIButtonSuper", text};
}

void Save_Item::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Img_Background, m_TxtM_Name, m_TxtM_Date, m_TxtM_UpdateAt, m_TxtM_Description,
                       m_Btn_Explore, m_TxtM_Explore);
}

void Save_Item::Awake()
{
    ensureBound();
}

void Save_Item::ensureBound()
{
    // Only the delete button gets a handler here. The row's own button is bound without one and is
    // reached by others through rowButton().
    CardBinding::BindOnce(*this, m_Bound, &Save_Item::m_RowButton,
                          {{&Save_Item::m_Btn_Explore, &Save_Item::Btn_ExploreEvent}});
}

void Save_Item::BindSave(const Life::GameSavePtr& save)
{
    // Binding may come before or after Awake; whichever is first wires the widgets, and m_Bound
    // turns the later calls into no-ops.
    ensureBound();
    m_Save = save;
    // Null has to be sorted out here, because refreshContent dereferences m_Save without a test.
    if (!save || save->IsEmpty) {
        ResetToEmpty();
    } else {
        refreshContent();
    }
}

void Save_Item::SetSelected(bool selected)
{
    ensureBound();
    // The selection is separate from the slot: BindSave does not touch it, so a row reused for
    // another slot keeps its highlight until this is called again.
    m_Selected = selected;
    if (m_Img_Background) {
        m_Img_Background->SetColor(selected ? Platform::Engine::Color{1.0f, 0.838055f, 0.0f, 1.0f}
                                            : Platform::Engine::Color::White());
    }
}

void Save_Item::ResetToEmpty()
{
    // This changes the drawing only. m_Save stays as it is, and the delete button is hidden so
    // that an empty slot offers nothing to delete.
    SetText(m_TxtM_Name, "空存档");
    SetText(m_TxtM_Date, "--年--月");
    SetText(m_TxtM_UpdateAt, "--/--/-- --:--:--");
    SetText(m_TxtM_Description, "");
    SetText(m_TxtM_Explore, "删除存档");
    ItemForms::Show(m_Btn_Explore, false);
}

void Save_Item::refreshContent()
{
    const auto& save = *m_Save;
    SetText(m_TxtM_Name, save.Title);
    // Only the date is guarded: if Calendar throws, the same placeholder as on an empty slot is
    // shown and the remaining texts are still drawn.
    try {
        SetText(m_TxtM_Date, GameTexts::Calendar(save.LifeTime.Year, save.LifeTime.Month));
    } catch (const std::exception& e) {
        // A calendar beyond the numerals' range is a damaged header; the slot still shows.
        Platform::Core::Log::Warning(std::string("A save slot's date cannot be shown: ") + e.what());
        SetText(m_TxtM_Date, "--年--月");
    }
    SetText(m_TxtM_UpdateAt, GameTexts::SlotTime(save.UpdateAt));
    SetText(m_TxtM_Description, save.Desc);
    SetText(m_TxtM_Explore, "删除存档");
    ItemForms::Show(m_Btn_Explore, true);
}

void Save_Item::Btn_ExploreEvent()
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    if (!ui || !m_Save) {
        return;
    }
    auto line = std::make_shared<DialogueLine>();
    line->title = DeleteTitle;
    line->text = DeleteText;
    // The dialogue keeps its choices for as long as it is open, which may be longer than the row
    // lives. A weak reference lets the row go meanwhile.
    std::weak_ptr<Save_Item> weak = std::static_pointer_cast<Save_Item>(shared_from_this());
    // The slot asked about, whichever slot the row shows by the time the answer comes.
    std::weak_ptr<Life::GameSave> asked = m_Save;
    line->choices.push_back(DialogueChoice{"确定", [weak, asked]() {
                                               auto self = weak.lock();
                                               auto slot = asked.lock();
                                               // Say the question was about slot A. If the row
                                               // still shows A, OnConfirmDelete deletes it and
                                               // redraws the row. If the row now shows B, or is
                                               // gone, A alone is deleted and B's drawing is left
                                               // as it is. If A itself no longer exists, nothing is
                                               // deleted.
                                               if (self && Platform::Engine::IsAlive(self) && self->m_Save == slot) {
                                                   self->OnConfirmDelete();
                                               } else if (slot) {
                                                   // The row was reused meanwhile: the slot asked
                                                   // about goes all the same.
                                                   deleteSave(slot);
                                               }
                                           }});
    // Cancelling carries no action, so the slot and the row stay unchanged.
    line->choices.push_back(DialogueChoice{"取消", nullptr});
    // The plain open: a dialogue already on screen keeps its line.
    HotfixFramework::Runtime::UIExtension::OpenUIForm(*ui, HotfixCommon::ConstantUI::EUIFormId::UITalkDialog,
                                                      Platform::Core::Object(line));
}

void Save_Item::OnConfirmDelete()
{
    // This is public and can be reached without the dialogue, so it tests the slot itself.
    if (!m_Save) {
        return;
    }
    deleteSave(m_Save);
    ResetToEmpty();
}

} // namespace HotfixGamePlay::UI
