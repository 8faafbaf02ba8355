// InteractMenuHandler: a key shortcut that runs an interaction expression for a character, with
// the character's reach ("activeDetectors") and the character itself ("self") in its environment.
// The expression runs on by itself after the key's frame.
#pragma once

#include "HotfixGamePlay/Expression/IInputCommandResolver.h"
#include "Platform/Core/Env.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::World {

class NPCInteractController;

class InteractMenuHandler final : public Expression::IInputCommandResolver
{
public:
    InteractMenuHandler(std::shared_ptr<NPCInteractController> controller, std::string command);
    void Resolve(int code) override;
    const Platform::Core::EnvPtr& env() const { return m_Env; }

private:
    std::string m_Command;
    std::weak_ptr<NPCInteractController> m_Controller;
    Platform::Core::EnvPtr m_Env;
};

} // namespace HotfixGamePlay::World
