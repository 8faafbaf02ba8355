// The amount chooser (UIItemAmountSlider, id 16): a slider from 0 to the stack's count, the
// amount and, for a stack with a sale price, the total; confirm hands the amount on. The buy, sell
// and discard forms open it.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {
class Text;
class Slider;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class ItemAmountSliderParams : public Platform::Core::RefObject
{
public:
    // Receives the chosen amount.
    std::function<void(int32_t)> OnConfirm;
    // Its count is the largest amount; a sale stack also gives the unit price.
    Items::ItemStackPtr ItemStack;
    // "购买", "出售", "丢弃".
    std::string Title;
};

class UIItemAmountSlider : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIItemAmountSlider";

    UIItemAmountSlider() = default;
    UIItemAmountSlider(const UIItemAmountSlider& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an ItemAmountSliderParams; anything else closes the chooser with the fade.
    void OnOpen(const Platform::Core::Object& userData) override;
    // A second request while open starts over with it.
    void OnRefocus(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void onSliderValueChanged(float value);
    // Hands on the amount and closes. Nothing is handed on for 0: a deal or discard of nothing
    // would report success for nothing, so the button is disabled there.
    void Btn_ConfirmEvent();
    void Btn_CloseEvent();

    int32_t amount() const { return m_Amount; }
    const std::shared_ptr<ItemAmountSliderParams>& params() const { return _params; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Slider> m_Slider_Amount;
    std::shared_ptr<Platform::UI::Text> m_TxtM_TotalPrice;
    std::shared_ptr<Platform::UI::Text> m_TxtM_TotalAmount;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;

private:
    void take(const Platform::Core::Object& userData);
    void refreshView();

    std::shared_ptr<ItemAmountSliderParams> _params;
    int32_t m_Amount = 0;
};

} // namespace HotfixGamePlay::UI
