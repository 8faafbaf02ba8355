// AssembliesComponent: the framework component that owns the assembly version manager; its
// operations forward to the manager. The launcher root creates it.
#pragma once

#include "Main.Runtime/Assemblies/AssembliesManager.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <memory>

namespace Main::Runtime {

// Passes each operation straight to one AssembliesManager that it owns, moving callbacks through
// so that they are stored in the manager and not here. The manager is built by whichever comes
// first, Awake or a forwarded call, so a caller that runs before Awake still gets a working one.
// No state is kept besides that manager.
class AssembliesComponent : public Platform::Framework::FrameworkComponent
{
public:
    void Awake() override
    {
        FrameworkComponent::Awake();
        Manager();
    }
    // Builds the manager on first use and returns the same one afterwards. The reference is good
    // for as long as this component lives, since nothing here replaces the pointer.
    AssembliesManager& Manager()
    {
        if (!m_Manager) {
            m_Manager = std::make_unique<AssembliesManager>();
        }
        return *m_Manager;
    }
    void InitAssembliesVersion(OnInitAssembliesCompleteCallback callback)
    {
        Manager().InitAssembliesVersion(std::move(callback));
    }
    void CheckVersionList(CheckAssembliesVersionListCompleteCallback callback)
    {
        Manager().CheckVersionList(std::move(callback));
    }
    void CheckAssemblies(const std::string& groupName, CheckAssembliesCompleteCallback callback)
    {
        Manager().CheckAssemblies(groupName, std::move(callback));
    }
    void UpdateAssemblies(const std::string& groupName, UpdateAssembliesCompleteCallback callback)
    {
        Manager().UpdateAssemblies(groupName, std::move(callback));
    }
    void LoadHotUpdateAssembliesByGroupName(const std::string& groupName, OnLoadAssembliesCompleteCallback callback)
    {
        Manager().LoadHotUpdateAssembliesByGroupName(groupName, std::move(callback));
    }
    void LoadMetadataForAOTAssembly(OnLoadAssembliesCompleteCallback callback)
    {
        Manager().LoadMetadataForAOTAssembly(std::move(callback));
    }
    std::shared_ptr<AssemblyInfo> FindAssemblyInfoByName(const std::string& fileName)
    {
        return Manager().FindAssemblyInfoByName(fileName);
    }
    // An empty result means the merged file is listed but has no slice of that name; when the
    // merged file itself has no entry, the manager throws instead.
    std::optional<AssemblyFileData> FindAssemblyFileDataByName(const std::string& fileName)
    {
        return Manager().FindAssemblyFileDataByName(fileName);
    }
    AssemblyInfoList GetHotUpdateAssemblies(const std::string& groupName)
    {
        return Manager().GetHotUpdateAssemblies(groupName);
    }

private:
    std::unique_ptr<AssembliesManager> m_Manager;
};

} // namespace Main::Runtime
