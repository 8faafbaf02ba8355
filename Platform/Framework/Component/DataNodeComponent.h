// The data-node component: the framework's data-node tree.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/DataNode/DataNodeManager.h"

namespace Platform::Framework {

class DataNodeComponent : public FrameworkComponent
{
public:
    DataNodeManager& Manager() { return m_Manager; }

private:
    DataNodeManager m_Manager;
};

} // namespace Platform::Framework
