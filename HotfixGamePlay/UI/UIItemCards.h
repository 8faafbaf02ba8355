// The item cards of the inventory grid (Card_Item_2: name and type in the quality colour, count)
// and the small card of the choosers, forge slots and received items (Card_Item_3: name, count).
#pragma once

#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Image;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

// A card bound once to its template's widgets; its object's own button is the card's click.
class UIItemCardBase : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    UIItemCardBase() = default;
    UIItemCardBase(const UIItemCardBase&) : Platform::Engine::Component() {}
    void Awake() override { ensureBound(); }
    const std::shared_ptr<Main::Runtime::UIButtonSuper>& CardButton()
    {
        ensureBound();
        return m_CardButton;
    }

protected:
    void ensureBound();
    bool m_Bound = false;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_CardButton;
};

class Card_Item_2 : public UIItemCardBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Card_Item_2";
    Card_Item_2() = default;
    Card_Item_2(const Card_Item_2& other) : UIItemCardBase(other) {}
    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void BindItemStack(const Items::ItemStackPtr& stack);

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Count;
    // The card's own image.
    std::shared_ptr<Platform::UI::Image> borderImage;
};

class Card_Item_3 : public UIItemCardBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Card_Item_3";
    Card_Item_3() = default;
    Card_Item_3(const Card_Item_3& other) : UIItemCardBase(other) {}
    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    // The name in its quality colour when `indicateQuality`.
    void BindItemStack(const Items::ItemStackPtr& stack, bool indicateQuality);

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Number;
};

} // namespace HotfixGamePlay::UI
