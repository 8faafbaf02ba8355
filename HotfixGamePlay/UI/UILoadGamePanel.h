// The save-slot form (UILoadGamePanel, id 38): the five slots, one Save_Item row each. The player
// selects a slot and loads it (an empty slot starts a new game in it), deletes a slot from its
// row, or closes the form back to the main menu. The chosen slot goes to the game procedure
// through the procedure machine's data ("SaveEntry", "Save").
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Life/GameSave.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UILoadGamePanel : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UILoadGamePanel";
    static constexpr const char* SaveTemplate = "Save_Item";
    static constexpr const char* NothingSelected = "请先选择游戏存档";
    static constexpr const char* LoadFailed = "读取存档失败";
    // Rows shown when the form is opened without a slot list.
    static constexpr int FallbackRows = 3;

    UILoadGamePanel() = default;
    UILoadGamePanel(const UILoadGamePanel& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_LoadEvent();
    // Makes `save` the selected slot (none for an absent entry) and redraws the rows.
    void setSelectedSave(const Life::GameSavePtr& save);

    const std::vector<Life::GameSavePtr>& saves() const { return m_Saves; }
    const Life::GameSavePtr& selected() const { return m_Selected; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Saves;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Load;

private:
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    static Platform::Tasks::Task<void> load(std::weak_ptr<UILoadGamePanel> self, Life::GameSavePtr selected);
    // The game of the selected slot; none for an empty slot and for any failure.
    static Platform::Tasks::Task<Life::GameSaveEntryPtr> loadSave(Life::GameSavePtr selected);

    // The slots shown (the life engine's own list, absent entries possible).
    std::vector<Life::GameSavePtr> m_Saves;
    Life::GameSavePtr m_Selected;
    // A load is on its way; a second click waits for it.
    bool m_Loading = false;
};

} // namespace HotfixGamePlay::UI
