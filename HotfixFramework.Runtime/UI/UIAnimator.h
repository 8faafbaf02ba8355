// A form's animation controller: named states from its template, each scaling the object to a
// size over a duration ("states": [{"name": "UIDialogFormend", "scale": 0.9, "duration": 0.5}]).
// Play starts a state; an unknown state only records its name.
#pragma once

#include "Platform/Engine/Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class UIAnimator : public Platform::Engine::Component
{
public:
    struct State
    {
        std::string Name;
        float Scale = 1.0f;
        float Duration = 0.0f; // seconds of scaled time
    };

    void Play(const std::string& stateName);
    const std::string& CurrentState() const { return m_Current; }
    const std::vector<State>& States() const { return m_States; }
    void SetStates(std::vector<State> states) { m_States = std::move(states); }

    static void ReadProperties(UIAnimator& animator, const nlohmann::json& properties);

private:
    std::vector<State> m_States;
    std::string m_Current;
};

} // namespace HotfixFramework::Runtime
