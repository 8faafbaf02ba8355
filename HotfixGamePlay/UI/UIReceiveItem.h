// The received-items form (UIReceiveItem, id 25): the stacks a command gave or took as a row of
// small item cards, each opening the item's detail form. A result with autoCloseMs above 0 closes
// the form by itself after that many milliseconds of scaled game time; a refocus with a newer
// result starts the wait over from it (so a result with 0 keeps the form open).
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemCommandResult.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Cancellation.h"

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

class UIReceiveItem : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIReceiveItem";
    static constexpr const char* CardTemplate = "Card_Item_3";
    static constexpr const char* Gained = "获得物品";
    static constexpr const char* Lost = "失去物品";

    UIReceiveItem() = default;
    UIReceiveItem(const UIReceiveItem& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an ItemCommandResult; anything else closes the form.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnRefocus(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_ConfirmEvent();
    // The automatic close, when the result shown still asks for one.
    void OnAutoClose();
    // A card's click: the item's detail form, showing it without changes.
    void onItemClick(const Items::ItemStackPtr& stack);

    const Items::ItemCommandResultPtr& shownResult() const { return receiveInfo; }
    bool autoClosePending() const { return closeCancellation != nullptr; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Items;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;

private:
    // False (and the form closing) for anything but a result.
    bool take(const Platform::Core::Object& userData);
    void refresh();
    void cancelAutoClose();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);

    Items::ItemCommandResultPtr receiveInfo;
    // The pending automatic close's source; at most one is pending.
    std::shared_ptr<Platform::Tasks::CancellationTokenSource> closeCancellation;
};

} // namespace HotfixGamePlay::UI
