// The rows of the battle view: one log line (UIBattleLog) and one fighter with live hit-point and
// energy bars (Btn_Battle_Character).
#pragma once

#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Image;
class LoopListView;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

// A log row. Its height follows its text (a multi-line entry is taller); when that height changes
// the list is told, so the rows below it move.
class UIBattleLog : public Platform::Engine::Component
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIBattleLog";

    UIBattleLog() = default;
    UIBattleLog(const UIBattleLog&) : Platform::Engine::Component() {}

    void BindList(Platform::UI::LoopListView* listView, int idx);
    void LateUpdate() override;

    // The list owns its rows, so a plain pointer does.
    Platform::UI::LoopListView* _listView2 = nullptr;
    int _itemIdx = 0;

private:
    // Canvas units; below 0 until the first measure.
    float m_LastHeight = -1.0f;
};

class Btn_Battle_Character : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Btn_Battle_Character";

    Btn_Battle_Character() = default;
    Btn_Battle_Character(const Btn_Battle_Character&) : Platform::Engine::Component() {}
    ~Btn_Battle_Character() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows `character` and follows its property changes (the previous fighter's are dropped).
    void BindBattleCharacter(const Battle::BattleCharacterPtr& character);
    // Name, "{value} / {max}" of HitPoint and Energy, and the two bars.
    void updateContent();

    // The row's own button.
    const std::shared_ptr<Main::Runtime::UIButtonSuper>& button();
    const Battle::BattleCharacterPtr& character() const { return battleCharacter; }

    std::shared_ptr<Platform::UI::Text> m_Txtm_Name;
    std::shared_ptr<Platform::UI::Image> m_Img_Hp;
    std::shared_ptr<Platform::UI::Text> m_Txtm_Hp;
    std::shared_ptr<Platform::UI::Image> m_Img_Energy;
    std::shared_ptr<Platform::UI::Text> m_Txtm_Energy;

private:
    void ensureBound();
    void subscribe();
    void unsubscribe();

    bool m_Bound = false;
    Battle::BattleCharacterPtr battleCharacter;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Button;
    // The fighter whose event holds m_Subscription (weak: the battle owns its fighters).
    std::weak_ptr<Battle::BattleCharacter> m_Subscribed;
    Platform::Engine::CallbackId m_Subscription{};
};

} // namespace HotfixGamePlay::UI
