// Keyboard shortcuts bound to handlers by key code, the way commands are bound to names: each
// handler class marked InputCommandResolverHandler is registered under its code when the component
// is created, and every frame the component calls the handlers whose key went down.
#pragma once

#include "HotfixGamePlay/Expression/IInputCommandResolver.h"
#include "HotfixGamePlay/Expression/IKeyInput.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Expression {

class InputCommandResolver : public Platform::Engine::Component
{
public:
    using Binding = std::pair<int, std::shared_ptr<IInputCommandResolver>>;

    // Bindings are shared by every component and live for the process. A key already bound gets
    // the new handler in its old place.
    static void Register(int code, std::shared_ptr<IInputCommandResolver> resolver);
    // Removes the key's handler, and the key from the disabled set.
    static void UnRegister(int code);
    // The handler stays registered but is not called until EnableKeyCode or UnRegister.
    static void DisableKeyCode(int code);
    static void EnableKeyCode(int code);
    static bool IsKeyDisabled(int code);
    // In the order the keys were first bound.
    static const std::vector<Binding>& Resolvers();

    // Where the component reads the keyboard: the engine's input unless another (a
    // HeadlessKeyInput) is set here.
    static void SetKeyInput(std::shared_ptr<IKeyInput> input);

    // The component created last.
    static std::shared_ptr<InputCommandResolver> Instance();

    // Forgets every binding, disabled key and the keyboard (tests).
    static void Reset();

    // Creation: becomes Instance and registers a new instance of every marked handler class of the
    // loaded assemblies, in declaration order (a later component renews them).
    void Awake() override;
    void Update() override;
};

} // namespace HotfixGamePlay::Expression
