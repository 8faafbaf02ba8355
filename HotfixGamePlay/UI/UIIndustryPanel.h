// The industry forms: UIIndustryPanel (id 26) lists the industries the agency owns and follows
// every change of them; its button leads to UIIndustryPurchase (id 27), which lists the
// industries that can be bought now and closes once one is bought.
#pragma once

#include "HotfixCommon/Config/GamePlacePurchaseRule.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/IndustryItem.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
// Declares two list forms built alike: each binds its widgets by index, keeps a vector of what it
// lists and makes one card per entry when the list asks for a row. They differ in where the vector
// comes from: the panel is handed its industries and replaces them on change events, while the
// purchase form filters the rule table at opening. A purchase is not reported from one form to the
// other directly; the panel learns of it from the event.
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIIndustryPanel : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIIndustryPanel";
    // Name of the row template requested from the list view, which has to exist there under this
    // name.
    static constexpr const char* CardTemplate = "Industry_Item";

    UIIndustryPanel() = default;
    // Copies the base part alone. Widgets, industries and the event handler start out empty in the
    // copy, and its own OnInit has to bind and register them.
    UIIndustryPanel(const UIIndustryPanel& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;

    // Whether `data` is a boxed list of IndustryItem; its industries go into `out`.
    static bool IndustryList(const Platform::Core::Object& data, std::vector<Items::IndustryItemPtr>& out);

    // The reference shows the live vector, whose contents are replaced by the next opening or
    // change event; copy it to keep a state.
    const std::vector<Items::IndustryItemPtr>& industryItems() const { return m_IndustryItems; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Industry;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Refresh;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Refresh;

private:
    void refresh();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    // Answers the event with an empty object, whether or not the data was accepted.
    Platform::Core::Object onIndustryChange(const Platform::Core::Object& data);
    void Btn_CloseEvent();
    void Btn_RefreshEvent();

    // The rows index into this vector, so each replacement has to be followed by refresh.
    std::vector<Items::IndustryItemPtr> m_IndustryItems;
    // Kept as a member because the registration made in OnInit outlives that call.
    Main::Runtime::RegistFunction m_OnIndustryChange;
};

class UIIndustryPurchase : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIIndustryPurchase";
    static constexpr const char* CardTemplate = "Industry_PurchaseItem";
    static constexpr const char* NothingToBuy = "没有产业可以购置";

    UIIndustryPurchase() = default;
    // As with the panel, a copy takes over no widgets and no offers; OnInit and OnOpen fill them.
    UIIndustryPurchase(const UIIndustryPurchase& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;

    // Offered: a first-level rule the agency does not own whose condition holds.
    static bool isIndustryRuleValid(const std::shared_ptr<cfg::GamePlacePurchaseRule>& rule);

    // The offers as they stood at the last opening, in table order; empty if that opening was
    // refused.
    const std::vector<std::shared_ptr<cfg::GamePlacePurchaseRule>>& industryRules() const { return m_IndustryRules; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Industry;

private:
    void refresh();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    // Holds the form weakly, since it may be closed or destroyed while the purchase is pending.
    static Platform::Tasks::Task<void> onPurchaseIndustry(std::weak_ptr<UIIndustryPurchase> self,
                                                          std::shared_ptr<cfg::GamePlacePurchaseRule> rule);
    void Btn_CloseEvent();

    // Not updated while the form is open: a rule whose condition turns true meanwhile shows up at
    // the next opening.
    std::vector<std::shared_ptr<cfg::GamePlacePurchaseRule>> m_IndustryRules;
};

} // namespace HotfixGamePlay::UI
