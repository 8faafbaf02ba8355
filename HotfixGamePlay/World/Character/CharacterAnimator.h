// CharacterAnimator: the animation state of a world character or animal as its controller drives
// it: the state playing ("Idle", "Attack", "Hurt", "Death") and the float parameters ("Speed").
// The world's drawing reads it; tests read it to see what the controller asked for.
#pragma once

#include "Platform/Engine/Component.h"

#include <map>
#include <string>

namespace HotfixGamePlay::World {

class CharacterAnimator final : public Platform::Engine::Component
{
public:
    CharacterAnimator() = default;
    CharacterAnimator(const CharacterAnimator&) = default;

    void Play(const std::string& state)
    {
        m_State = state;
        ++m_PlayCount;
    }
    const std::string& currentState() const { return m_State; }
    // How many times a state was played (the same state again counts too).
    int playCount() const { return m_PlayCount; }

    void SetFloat(const std::string& name, float value) { m_Floats[name] = value; }
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const
    {
        auto it = m_Floats.find(name);
        return it == m_Floats.end() ? 0.0f : it->second;
    }

private:
    std::string m_State;
    int m_PlayCount = 0;
    std::map<std::string, float> m_Floats;
};

} // namespace HotfixGamePlay::World
