// The industry cards: Industry_Item shows an industry the agency owns, Industry_PurchaseItem one
// that can be bought, with a button that buys it. Both show the place's name, the kind of
// industry and the purchase rule's description.
#pragma once

#include "HotfixCommon/Config/GamePlacePurchaseRule.h"
#include "HotfixGamePlay/Items/IndustryItem.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

// The six widgets both cards bind, in their order.
class IndustryCardBase : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    IndustryCardBase() = default;
    IndustryCardBase(const IndustryCardBase&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;

    // The member name of an industry kind ("Restaurant"), the number for a kind without one.
    static std::string IndustryTypeName(int32_t industryType);

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Level;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Count;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Actions;

protected:
    void ensureBound();
    virtual void Btn_ActionsEvent() = 0;
    static void setText(const std::shared_ptr<Platform::UI::Text>& label, const std::string& text);

private:
    bool m_Bound = false;
};

class Industry_Item : public IndustryCardBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Industry_Item";

    Industry_Item() = default;
    Industry_Item(const Industry_Item& other) : IndustryCardBase(other) {}

    void BindIndustry(const Items::IndustryItemPtr& industry);
    void refresh();

    const Items::IndustryItemPtr& item() const { return m_Item; }

protected:
    // What an owned industry's button should do is not settled: nothing.
    void Btn_ActionsEvent() override {}

private:
    Items::IndustryItemPtr m_Item;
};

class Industry_PurchaseItem : public IndustryCardBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Industry_PurchaseItem";
    using PurchaseAction = std::function<void(const std::shared_ptr<cfg::GamePlacePurchaseRule>&)>;

    Industry_PurchaseItem() = default;
    Industry_PurchaseItem(const Industry_PurchaseItem& other) : IndustryCardBase(other) {}

    void BindIndustry(const std::shared_ptr<cfg::GamePlacePurchaseRule>& rule, PurchaseAction callback);
    void refresh();

    const std::shared_ptr<cfg::GamePlacePurchaseRule>& industryRule() const { return m_IndustryRule; }

protected:
    void Btn_ActionsEvent() override;

private:
    std::shared_ptr<cfg::GamePlacePurchaseRule> m_IndustryRule;
    PurchaseAction m_OnPurchase;
};

} // namespace HotfixGamePlay::UI
