// The usage detail form (UIUsageDetail, id 34): an item with a use (medicine, books), its effect
// text, a use on one of the agency's fighters chosen in the character chooser, and a discard.
#pragma once

#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
#include "HotfixGamePlay/UI/UIItemDetail.h"

namespace HotfixGamePlay::UI {

class UIUsageDetail : public UIItemDetailBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIUsageDetail";
    static constexpr const char* Used = "使用成功";

    UIUsageDetail() = default;
    UIUsageDetail(const UIUsageDetail& other) : UIItemDetailBase(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;

    void Btn_DiscardEvent();
    // The character chooser for one of the hired fighters; nothing for a stack that is not usable.
    void Btn_UseEvent();
    // The chooser's answer: the item used on the first fighter chosen.
    void onSelectCharacter(const CharacterList& chosen);

    std::shared_ptr<Platform::UI::Text> m_TxtM_Effect;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Discard;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Use;

protected:
    void showMutation(bool mutation) override;
    void refresh() override;
};

} // namespace HotfixGamePlay::UI
