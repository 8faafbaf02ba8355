// One row of the save-slot form: the slot's title, game date, time of the last save and
// description, highlighted while selected, with a delete button on a slot in use. A row is made
// from the list's "Save_Item" template and rebound for whichever slot it shows.
#pragma once

#include "HotfixGamePlay/Life/GameSave.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Text;
class Image;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class Save_Item : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Save_Item";
    static constexpr const char* DeleteTitle = "提示";
    static constexpr const char* DeleteText = "确认删除此存档？\n<b><color=red>删除后数据将清空且无法找回</color></b>";

    Save_Item() = default;
    // A copy (a row made from the template) binds its own widgets.
    Save_Item(const Save_Item&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void Awake() override;

    // Shows the slot; an absent or empty slot is drawn empty.
    void BindSave(const Life::GameSavePtr& save);
    void SetSelected(bool selected);
    void ResetToEmpty();
    // The delete button: asks in the dialogue form; "确定" runs OnConfirmDelete.
    void Btn_ExploreEvent();
    // Empties the slot for good: its game is removed with the slot list's rewrite.
    void OnConfirmDelete();

    const Life::GameSavePtr& save() const { return m_Save; }
    bool selected() const { return m_Selected; }
    // The row's own button, which selects the slot.
    const std::shared_ptr<Main::Runtime::UIButtonSuper>& rowButton() const { return m_RowButton; }

    std::shared_ptr<Platform::UI::Image> m_Img_Background;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Date;
    std::shared_ptr<Platform::UI::Text> m_TxtM_UpdateAt;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Explore;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Explore;

private:
    void ensureBound();
    void refreshContent();

    bool m_Bound = false;
    Life::GameSavePtr m_Save;
    bool m_Selected = false;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_RowButton;
};

} // namespace HotfixGamePlay::UI
