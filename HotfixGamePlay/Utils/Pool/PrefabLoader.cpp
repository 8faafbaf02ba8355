// The non-template parts of template loading: the asynchronous load of the packaged copy and the
// rejection of an instance without the wanted component.
#include "HotfixGamePlay/Utils/Pool/PrefabLoader.h"

#include "Platform/Tasks/PlayerLoop.h"

namespace HotfixGamePlay::Utils::PrefabLoading {

using Platform::Framework::ObjectTemplate;

Platform::Tasks::Task<std::shared_ptr<ObjectTemplate>> LoadTemplateAsync(std::string path)
{
    // The same packaged copy as the synchronous form, so a class never gets two different
    // templates; the read-write folder (downloads) is not looked at. The read happens on the next
    // frame, as an engine load would complete.
    co_await Platform::Tasks::NextFrame();
    co_return PackagedResources::LoadTemplate(path);
}

void RejectInstance(const ObjectTemplate& objectTemplate, const std::shared_ptr<Platform::Engine::GameObject>& instance,
                    const std::string& typeName)
{
    Platform::Core::Log::Warning(objectTemplate.SourceFile() + ": the template's root object '" + instance->name() +
                                 "' has no " + typeName + " component");
    Platform::Engine::GameObject::Destroy(instance);
}

} // namespace HotfixGamePlay::Utils::PrefabLoading
