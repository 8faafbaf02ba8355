// A shortcut that runs an interaction expression.
#include "HotfixGamePlay/World/Interact/InteractMenuHandler.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/Interact/InteractCommands.h"
#include "HotfixGamePlay/World/Interact/NPCInteractController.h"

namespace HotfixGamePlay::World {

// Each key press refills one environment, kept for the handler's life, and starts the command
// without waiting for its end. The controller is held weakly, so the shortcut does not keep a
// character alive and does nothing once it is gone.
InteractMenuHandler::InteractMenuHandler(std::shared_ptr<NPCInteractController> controller, std::string command)
    : m_Command(std::move(command)), m_Controller(controller), m_Env(std::make_shared<Platform::Core::Env>())
{
}

void InteractMenuHandler::Resolve(int /*code*/)
{
    auto controller = m_Controller.lock();
    if (!controller || !Platform::Engine::IsAlive(controller)) {
        return;
    }
    m_Env->Set(kActiveDetectorsKey, Platform::Core::Object(controller->activeDetectors()));
    auto character = controller->GetComponent<NPCController>();
    // Written even without an NPCController, so that no earlier "self" stays behind in the reused
    // environment.
    m_Env->Set("self", character ? Platform::Core::Object(character) : Platform::Core::Object());
    Expression::ExpressionHelper::ExecuteExpressionAsync(m_Command, m_Env).Forget();
}

} // namespace HotfixGamePlay::World
