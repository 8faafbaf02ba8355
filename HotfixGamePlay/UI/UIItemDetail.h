// The plain item detail form (UIItemDetail, id 32): one stack's name and description, and a
// discard of some of it through the amount chooser. Its base holds what the usage detail form
// shares with it: the stack shown, the opening test and the discard.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemStack.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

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

class UIItemDetailBase : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* DiscardTitle = "丢弃";

    UIItemDetailBase() = default;
    UIItemDetailBase(const UIItemDetailBase& other) : UIFixBaseForm(other) {}

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenItemDetailArgs; anything else closes the form at once.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    // The amount chooser's confirm: the pieces leave the stack itself (its inventory hears it),
    // and the form closes whatever the discard answered.
    void onConfirmDiscard(int32_t count);

    const Items::ItemStackPtr& shownStack() const { return itemStack; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;

protected:
    // Shows or hides the buttons that change the stack.
    virtual void showMutation(bool mutation) = 0;
    virtual void refresh() = 0;
    // Opens the amount chooser for discarding up to the whole stack.
    void openDiscard();
    template <typename Form> std::weak_ptr<Form> weakSelf()
    {
        return std::static_pointer_cast<Form>(shared_from_this());
    }

    Items::ItemStackPtr itemStack;
};

class UIItemDetail : public UIItemDetailBase
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIItemDetail";

    UIItemDetail() = default;
    UIItemDetail(const UIItemDetail& other) : UIItemDetailBase(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;

    // Discard.
    void Btn_ConfirmEvent();
    // The left button belongs to the template; pressing it does nothing.
    void Btn_LeftEvent() {}

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Left;
    std::shared_ptr<Platform::UI::Text> m_Txtm_Left;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;

protected:
    void showMutation(bool mutation) override;
    void refresh() override;
};

} // namespace HotfixGamePlay::UI
