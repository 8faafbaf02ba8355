// The team goods form (UITeamInventory, id 45): the goods one escort team carries as goods cards,
// each with the total the team holds of its item, following the inventory live while open.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"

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

class UITeamInventory : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UITeamInventory";
    static constexpr const char* CardTemplate = "Card_Item";

    UITeamInventory() = default;
    UITeamInventory(const UITeamInventory& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an ItemInventory; anything else closes the form.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;
    void Btn_CloseEvent();

    const Items::ItemInventoryPtr& Inventory() const { return mainInventory; }
    const std::vector<Items::ItemStackPtr>& Items() const { return items; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Store;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Empty;

private:
    void refresh();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    void stopListening();

    Items::ItemInventoryPtr mainInventory;
    Platform::Engine::CallbackId m_ChangeListener = 0;
    std::vector<Items::ItemStackPtr> items;
};

} // namespace HotfixGamePlay::UI
