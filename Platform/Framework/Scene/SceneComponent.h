// The framework's scene component: loads and unloads scenes by asset name
// ("Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/World.unity" is the scene "World"). A load starts
// on the next frame and reports through the event component (success or failure). A scene is
// either registered with the engine's scene manager or a template file (".unity.json") whose
// top-level objects become the scene's roots.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <string>
#include <vector>

namespace Platform::Framework {

class SceneComponent : public FrameworkComponent
{
public:
    // The scene name of an asset name: the file name without folders and extension.
    static std::string SceneNameOf(const std::string& sceneAssetName);

    void LoadScene(const std::string& sceneAssetName, Platform::Core::Object userData = {});
    void UnloadScene(const std::string& sceneAssetName, Platform::Core::Object userData = {});

    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    bool SceneIsUnloading(const std::string& sceneAssetName) const;
    std::vector<std::string> GetLoadedSceneAssetNames() const { return m_Loaded; }
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    std::vector<std::string> GetUnloadingSceneAssetNames() const;

    void Update() override;

private:
    struct Request
    {
        bool Unload;
        std::string AssetName;
        Platform::Core::Object UserData;
        double RequestTime;
    };
    void runLoad(const Request& r);
    void runUnload(const Request& r);

    std::vector<Request> m_Requests;
    std::vector<std::string> m_Loaded;
};

} // namespace Platform::Framework
