// The localisation component: the framework's localisation dictionary.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Localization/LocalizationManager.h"

namespace Platform::Framework {

class LocalizationComponent : public FrameworkComponent
{
public:
    LocalizationManager& Manager() { return m_Manager; }

private:
    LocalizationManager m_Manager;
};

} // namespace Platform::Framework
