// The character selectors: UICharacterItemSelector (id 23), a grid of candidates that returns at
// most N chosen ones, with the ones that may not be chosen greyed out; and UICharacterSelector
// (id 22), a row of N slots holding the current choice (a team's members), whose filled slot
// replaces that one character and whose empty slot adds characters, each time through form 23.
// Both report through the arguments' onSelect on confirmation only. Btn_Grid_Character is the
// character cell of both.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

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

class Btn_Grid_Character : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Btn_Grid_Character";

    Btn_Grid_Character() = default;
    Btn_Grid_Character(const Btn_Grid_Character&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;

    // The name, and the weapon kind of the first of its skills that has a damage type.
    void BindCharacter(const std::shared_ptr<cfg::GameCharacter>& character);

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;

private:
    void ensureBound();
    bool m_Bound = false;
};

class UICharacterItemSelector : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UICharacterItemSelector";
    static constexpr const char* CellTemplate = "Btn_Grid_Character";

    UICharacterItemSelector() = default;
    UICharacterItemSelector(const UICharacterItemSelector& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenCharacterSelectorArgs; anything else closes the form (with the fade).
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_ConfirmEvent();
    // Chooses or unchooses a candidate; past N the earliest chosen one is dropped.
    void onSelectCharacter(const std::shared_ptr<cfg::GameCharacter>& character);

    const CharacterList& Selected() const { return selected; }
    const std::shared_ptr<OpenCharacterSelectorArgs>& Param() const { return param; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VGridS_Items;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Confirm;

private:
    void initSelection();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index);

    std::shared_ptr<OpenCharacterSelectorArgs> param;
    CharacterList selected;
    CharacterList disabled;
};

class UICharacterSelector : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UICharacterSelector";
    static constexpr const char* FilledTemplate = "Btn_Character";
    static constexpr const char* EmptyTemplate = "Btn_WaitSelect";
    // Canvas units.
    static constexpr float SlotWidth = 120.0f;
    static constexpr float SlotHeight = 160.0f;

    UICharacterSelector() = default;
    UICharacterSelector(const UICharacterSelector& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenCharacterSelectorArgs; anything else closes the form (with the fade).
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    void Btn_ConfirmEvent();
    // Opens form 23 to replace `from` (a filled slot) or to add characters (none: an empty slot).
    void onOpenSelectList(const std::shared_ptr<cfg::GameCharacter>& from);
    // Form 23's answer: `list` replaces `from` (or is added), repeats dropped, at most N kept.
    void onSelect(const CharacterList& list, const std::shared_ptr<cfg::GameCharacter>& from);
    // Redraws the shown slots.
    void refresh();

    const CharacterList& Selected() const { return selected; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Selection;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;

private:
    void initSelection();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);

    std::shared_ptr<OpenCharacterSelectorArgs> param;
    CharacterList selected;
};

} // namespace HotfixGamePlay::UI
