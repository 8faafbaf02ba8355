// A keyboard fed by code: a key pressed now goes down in the next frame's input stage and counts
// for that frame only. Serves headless runs (scripted input) and tests.
#pragma once

#include "HotfixGamePlay/Expression/IKeyInput.h"
#include "Platform/Engine/CallbackList.h"

#include <set>

namespace HotfixGamePlay::Expression {

class HeadlessKeyInput : public IKeyInput
{
public:
    // Hooks into the running engine's input stage (Engine::Start must have run).
    HeadlessKeyInput();
    ~HeadlessKeyInput() override;
    HeadlessKeyInput(const HeadlessKeyInput&) = delete;
    HeadlessKeyInput& operator=(const HeadlessKeyInput&) = delete;

    // The key goes down in the next frame.
    void Press(int keyCode);

    bool AnyKeyDown() const override { return !m_Down.empty(); }
    bool GetKeyDown(int keyCode) const override { return m_Down.count(keyCode) != 0; }

private:
    void onInput();

    std::set<int> m_Pending;
    std::set<int> m_Down;
    Platform::Engine::CallbackId m_Hook = 0;
};

} // namespace HotfixGamePlay::Expression
