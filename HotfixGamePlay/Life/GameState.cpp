// The installed game state.
#include "HotfixGamePlay/Life/GameState.h"

#include "HotfixGamePlay/Life/LifeData.h"

namespace HotfixGamePlay::Life {

namespace {

// Holds the one shared pointer behind all the GameState methods. It is returned by reference so
// that SetCurrent can replace it.
std::shared_ptr<IGameState>& current()
{
    static std::shared_ptr<IGameState> state;
    return state;
}

} // namespace

std::shared_ptr<IGameState> GameState::Current()
{
    return current();
}

void GameState::SetCurrent(std::shared_ptr<IGameState> state)
{
    current() = std::move(state);
}

std::shared_ptr<LifeData> GameState::PlayerLife()
{
    const auto& state = current();
    // An installed state may itself return null, so callers must check the result even while a
    // game runs.
    return state ? state->GetLifeData() : nullptr;
}

std::shared_ptr<LifeTime> GameState::Clock()
{
    const auto& state = current();
    return state ? state->GetLifeTime() : nullptr;
}

} // namespace HotfixGamePlay::Life
