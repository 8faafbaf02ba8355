// The keyboard of the engine's input stage (the window's keys, or what a UI script types): what
// the shortcut bindings read unless a HeadlessKeyInput is set in its place.
#pragma once

#include "HotfixGamePlay/Expression/IKeyInput.h"
#include "Platform/Engine/Input/Input.h"

namespace HotfixGamePlay::Expression {

class EngineKeyInput : public IKeyInput
{
public:
    bool AnyKeyDown() const override { return Platform::Engine::Input::anyKeyDown(); }
    bool GetKeyDown(int keyCode) const override { return Platform::Engine::Input::GetKeyDown(keyCode); }
};

} // namespace HotfixGamePlay::Expression
