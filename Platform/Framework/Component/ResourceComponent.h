// The resource component: asset look-up and loading on the framework root, stepped every frame.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Resource/ResourceManager.h"

namespace Platform::Framework {

class ResourceComponent : public FrameworkComponent
{
public:
    // Paths default to the installation's data and the player's data folder.
    void Awake() override;
    ResourceManager& Manager() { return m_Manager; }
    void Update() override;
    void OnDestroy() override;

private:
    ResourceManager m_Manager;
};

} // namespace Platform::Framework
