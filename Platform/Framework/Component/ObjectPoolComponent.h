// The object-pool component: the framework's object pools, stepped every frame for their
// automatic release.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Pool/ObjectPoolManager.h"

namespace Platform::Framework {

class ObjectPoolComponent : public FrameworkComponent
{
public:
    ObjectPoolManager& Manager() { return m_Manager; }
    void ReleaseAllUnused() { m_Manager.ReleaseAllUnused(); }
    void Update() override;
    void OnDestroy() override;

private:
    ObjectPoolManager m_Manager;
};

} // namespace Platform::Framework
