// The world scene's keyboard shortcuts, bound by key code through InputCommandResolver:
//   Escape (27)  the main menu: not built, so the key is only logged;
//   K (107)      the knapsack: nothing yet;
//   J (106)      the quest menu: pauses scaled time, and a second press sets it running again.
// Pausing with no way back would freeze every scaled timer (button clicks and toasts too), so J
// toggles between the two shortcut states.
#pragma once

#include "HotfixGamePlay/Expression/IInputCommandResolver.h"

namespace HotfixGamePlay::World {

class MainMenuResolver final : public Expression::IInputCommandResolver
{
public:
    static constexpr int kKeyCode = 27;
    void Resolve(int code) override;
};

class OpenKnapsackResolver final : public Expression::IInputCommandResolver
{
public:
    static constexpr int kKeyCode = 107;
    void Resolve(int /*code*/) override {}
};

class QuestMenuResolver final : public Expression::IInputCommandResolver
{
public:
    static constexpr int kKeyCode = 106;
    void Resolve(int code) override;
    // Time scale 0 / 1.
    void disableShortCuts();
    void enableShortCuts();
    bool shortCutsDisabled() const { return m_Disabled; }

private:
    bool m_Disabled = false;
};

} // namespace HotfixGamePlay::World
