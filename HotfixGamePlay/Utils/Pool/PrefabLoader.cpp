// The non-template parts of template loading: the asynchronous load through the resource
// component and the rejection of an instance without the wanted component.
#include "HotfixGamePlay/Utils/Pool/PrefabLoader.h"

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <stdexcept>

namespace HotfixGamePlay::Utils::PrefabLoading {

using Platform::Framework::ObjectTemplate;

Platform::Tasks::Task<std::shared_ptr<ObjectTemplate>> LoadTemplateAsync(std::string path)
{
    using Result = Platform::Tasks::Task<std::shared_ptr<ObjectTemplate>>;
    auto resource = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    const std::string assetName = PackagedResources::AssetName(path);
    if (!resource) {
        return Result::FromException(std::make_exception_ptr(
            std::logic_error("Cannot load '" + assetName + "': no resource component is registered")));
    }
    Platform::Tasks::TaskCompletionSource<std::shared_ptr<ObjectTemplate>> source;
    Platform::Framework::LoadAssetCallbacks callbacks;
    callbacks.Success = [source](const std::string&, const std::shared_ptr<Platform::Framework::Asset>& asset, float,
                                 const Platform::Core::Object&) mutable {
        source.TrySetResult(std::dynamic_pointer_cast<ObjectTemplate>(asset));
    };
    callbacks.Failure = [source](const std::string&, Platform::Framework::LoadResourceStatus status,
                                 const std::string& message, const Platform::Core::Object&) mutable {
        // No such asset is "nothing loaded"; a broken one is a failure the caller sees.
        if (status == Platform::Framework::LoadResourceStatus::NotExist) {
            source.TrySetResult(std::shared_ptr<ObjectTemplate>());
        } else {
            source.TrySetException(std::make_exception_ptr(std::runtime_error(message)));
        }
    };
    resource->Manager().LoadAsset<ObjectTemplate>(assetName, std::move(callbacks));
    return source.GetTask();
}

void RejectInstance(const ObjectTemplate& objectTemplate, const std::shared_ptr<Platform::Engine::GameObject>& instance,
                    const std::string& typeName)
{
    Platform::Core::Log::Warning(objectTemplate.SourceFile() + ": the template's root object '" + instance->name() +
                                 "' has no " + typeName + " component");
    Platform::Engine::GameObject::Destroy(instance);
}

} // namespace HotfixGamePlay::Utils::PrefabLoading
