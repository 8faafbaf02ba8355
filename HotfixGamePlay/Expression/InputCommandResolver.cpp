// Keyboard shortcut bindings.
#include "HotfixGamePlay/Expression/InputCommandResolver.h"

#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/EngineKeyInput.h"
#include "HotfixGamePlay/Expression/ExpressionText.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TypeRegistry.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>

namespace HotfixGamePlay::Expression {

namespace {

// Keeps one process-wide table of key bindings behind static methods and lets each component poll
// it once per frame. Awake fills the table from the marked handler classes of the loaded
// assemblies through Register, the same way other code can add keys by hand. Update then asks the
// keyboard which bound keys went down and calls their handlers, leaving out the disabled ones.
// Nothing here takes a lock, so the static methods belong on the thread that runs Update.
struct Bindings
{
    std::vector<InputCommandResolver::Binding> Resolvers;
    std::set<int> KeyDisabled;
    std::shared_ptr<IKeyInput> Input;
    // Weak, so the table does not keep a component alive; Instance() gives null once the last one
    // created is gone.
    std::weak_ptr<InputCommandResolver> Instance;
};

Bindings& bindings()
{
    static Bindings b;
    return b;
}

} // namespace

void InputCommandResolver::Register(int code, std::shared_ptr<IInputCommandResolver> resolver)
{
    auto& list = bindings().Resolvers;
    auto it = std::find_if(list.begin(), list.end(), [code](const Binding& b) { return b.first == code; });
    if (it != list.end()) {
        // Replacing in place keeps the key's position, and with it the order in which Update calls
        // the handlers.
        it->second = std::move(resolver);
    } else {
        list.emplace_back(code, std::move(resolver));
    }
}

void InputCommandResolver::UnRegister(int code)
{
    auto& b = bindings();
    std::erase_if(b.Resolvers, [code](const Binding& entry) { return entry.first == code; });
    b.KeyDisabled.erase(code);
}

void InputCommandResolver::DisableKeyCode(int code)
{
    bindings().KeyDisabled.insert(code);
}

void InputCommandResolver::EnableKeyCode(int code)
{
    bindings().KeyDisabled.erase(code);
}

bool InputCommandResolver::IsKeyDisabled(int code)
{
    return bindings().KeyDisabled.count(code) != 0;
}

const std::vector<InputCommandResolver::Binding>& InputCommandResolver::Resolvers()
{
    return bindings().Resolvers;
}

void InputCommandResolver::SetKeyInput(std::shared_ptr<IKeyInput> input)
{
    bindings().Input = std::move(input);
}

std::shared_ptr<InputCommandResolver> InputCommandResolver::Instance()
{
    return bindings().Instance.lock();
}

void InputCommandResolver::Reset()
{
    auto& b = bindings();
    b.Resolvers.clear();
    b.KeyDisabled.clear();
    b.Input.reset();
    b.Instance.reset();
}

void InputCommandResolver::Awake()
{
    bindings().Instance = std::static_pointer_cast<InputCommandResolver>(shared_from_this());
    for (const auto* assembly : Platform::Core::TypeRegistry::Instance().Assemblies()) {
        for (const auto& type : assembly->Types()) {
            auto mark = type->GetMark(InputCommandResolverHandler::MarkName);
            if (!mark || type->IsAbstract()) {
                continue;
            }
            // The mark's text is the key code; a class whose mark is not an integer is skipped.
            auto code = ExpressionText::TryParseInt32(*mark);
            if (!code) {
                continue;
            }
            if (std::shared_ptr<IInputCommandResolver> handler = type->CreateAs<IInputCommandResolver>()) {
                Register(*code, std::move(handler));
            }
        }
    }
}

void InputCommandResolver::Update()
{
    static const auto engineKeys = std::make_shared<EngineKeyInput>();
    // Read again every frame, so a keyboard set by SetKeyInput counts from the next Update, and
    // setting null returns to the engine's.
    const auto input = bindings().Input ? bindings().Input : engineKeys;
    if (!input->AnyKeyDown()) {
        return;
    }
    // A copy: a handler that binds or unbinds keys must not disturb this frame's walk.
    const auto list = bindings().Resolvers;
    for (const auto& [code, handler] : list) {
        // The disabled set is read live while the bindings come from the copy. A handler that
        // disables a later key stops it in this same frame; one that unregisters a later key does
        // not, as the copy still holds that handler.
        if (handler && input->GetKeyDown(code) && !IsKeyDisabled(code)) {
            // A failing handler is logged and the other keys of this frame still get theirs.
            try {
                handler->Resolve(code);
            } catch (const std::exception& e) {
                Platform::Core::Log::Error("Key " + std::to_string(code) + ": its handler failed: " + e.what());
            } catch (...) {
                Platform::Core::Log::Error("Key " + std::to_string(code) + ": its handler failed");
            }
        }
    }
}

} // namespace HotfixGamePlay::Expression
