// The amount chooser.
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"

#include "HotfixCommon/Config/TbItem.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/UI/ModalFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/Text/Text.h"

#include <cmath>

namespace HotfixGamePlay::UI {

using Platform::Core::Object;

namespace ItemForms {

// Turns a slider position into a whole number of pieces of one stack and hands it to the opener's
// callback; the item label helpers that the cards also use come first. A request enters through
// OnOpen or OnRefocus, and both pass it to take, which stores it and starts the amount at 0. Each
// slider move then recomputes m_Amount, and refreshView redraws the labels and the confirm button
// from it. While _params is null no request is held, and the slider, redraw and confirm steps do
// nothing.
std::string TypeName(const Items::GameItemPtr& item)
{
    if (!item) {
        return "";
    }
    const auto& names = cfg::TbItem::ItemTypeNameDic();
    auto it = names.find(item->ItemType);
    return it == names.end() ? std::string() : it->second;
}

// A null item and a quality level without a table entry both give an empty string, so the caller
// can't tell them apart.
std::string QualityColour(const Items::GameItemPtr& item)
{
    if (!item) {
        return "";
    }
    const auto& colours = cfg::TbItem::ItemColorDic();
    auto it = colours.find(item->QualityLevel);
    return it == colours.end() ? std::string() : it->second;
}

std::string Coloured(const Items::GameItemPtr& item, const std::string& text)
{
    return "<color=" + QualityColour(item) + ">" + text + "</color>";
}

} // namespace ItemForms

std::vector<std::string> UIItemAmountSlider::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    const std::string button = "Main.Runtime.UIButtonSuper";
    // The order must match the widget list in GetBindComponents: the fifth kind is the slider, the
    // eighth the confirm button.
    return {button, text, text, text, "Platform.UI.Slider", text, text, button};
}

void UIItemAmountSlider::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Name, m_TxtM_Type, m_Slider_Amount, m_TxtM_TotalPrice,
                       m_TxtM_TotalAmount, m_Btn_Confirm);
}

void UIItemAmountSlider::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    const auto weak = ModalForm::Start(*this);
    if (m_Slider_Amount) {
        // The form holds the slider and the slider holds this listener, so capturing a strong
        // pointer would make a cycle that keeps the form alive.
        m_Slider_Amount->onValueChanged().AddListener([weak](float value) {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onSliderValueChanged(value);
            }
        });
    }
}

void UIItemAmountSlider::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    take(userData);
}

void UIItemAmountSlider::OnRefocus(const Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    take(userData);
}

void UIItemAmountSlider::take(const Object& userData)
{
    auto params = userData.As<ItemAmountSliderParams>();
    if (!params || !params->ItemStack) {
        // On a refocus an earlier request may still be stored; dropping it keeps its stack from
        // being confirmed after the new one was refused.
        _params = nullptr;
        ItemForms::CloseRefused(*this);
        return;
    }
    _params = params;
    m_Amount = 0;
    if (m_Slider_Amount) {
        // Set without notifying, so the listener doesn't run halfway through the reset; the one
        // redraw comes from refreshView below, once the title is set.
        m_Slider_Amount->SetValueWithoutNotify(0.0f);
    }
    ItemForms::SetText(m_TxtM_Title, _params->Title);
    refreshView();
}

void UIItemAmountSlider::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    _params = nullptr;
}

void UIItemAmountSlider::onSliderValueChanged(float value)
{
    if (!_params) {
        return;
    }
    // Single precision, truncated toward zero: at 0.5 of 7 the amount is 3.
    const float scaled = static_cast<float>(_params->ItemStack->Count()) * value;
    // The count is read again on each move. Of 7 pieces, 0.99 gives 6.93 and so 6.
    m_Amount = static_cast<int32_t>(std::trunc(scaled));
    refreshView();
}

void UIItemAmountSlider::refreshView()
{
    if (!_params) {
        return;
    }
    const auto& stack = _params->ItemStack;
    ItemForms::SetText(m_TxtM_Name, stack->item() ? stack->item()->Name : std::string());
    ItemForms::SetText(m_TxtM_Type, ItemForms::TypeName(stack->item()));
    ItemForms::SetText(m_TxtM_TotalAmount, ItemForms::CountText(m_Amount));
    auto sale = std::dynamic_pointer_cast<Items::SaleItemStack>(stack);
    // Widened before multiplying: a price of 50,000 times 50,000 pieces is 2,500,000,000, too
    // large for 32 bits. A stack that isn't a sale stack gets an empty label.
    ItemForms::SetText(m_TxtM_TotalPrice,
                       sale ? std::to_string(static_cast<int64_t>(sale->Price) * m_Amount) : std::string());
    if (m_Btn_Confirm) {
        m_Btn_Confirm->SetInteractable(m_Amount > 0);
    }
}

void UIItemAmountSlider::Btn_ConfirmEvent()
{
    if (!_params || m_Amount <= 0) {
        return;
    }
    // Held: the handler may close or reopen forms, this one included.
    const auto params = _params;
    const int32_t chosen = m_Amount;
    ModalForm::AnswerAndClose(*this, params->OnConfirm, chosen);
}

void UIItemAmountSlider::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixGamePlay::UI
