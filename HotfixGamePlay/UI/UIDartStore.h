// The escort commission form (UIDartStore, id 39): the commissions offered in a team's city, one
// Dart_Item card each, in the store's order. Opening it renews the city's offers when a month
// has passed; taking a commission closes it.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Escort/DartStore.h"
#include "HotfixGamePlay/UI/OpenDartStoreParam.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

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

class UIDartStore : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIDartStore";
    static constexpr const char* CardTemplate = "Dart_Item";

    UIDartStore() = default;
    UIDartStore(const UIDartStore& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;

    const std::vector<std::shared_ptr<Escort::DartTask>>& dartTasks() const { return m_DartTasks; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Dart;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Refresh;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Refresh;

private:
    void refreshView();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    void Btn_CloseEvent();
    // The commissions renew with the month; the button has no action.
    void Btn_RefreshEvent() {}

    std::shared_ptr<Escort::DartStore> m_Store;
    std::shared_ptr<OpenDartStoreParam> m_OpenParam;
    std::vector<std::shared_ptr<Escort::DartTask>> m_DartTasks;
};

} // namespace HotfixGamePlay::UI
