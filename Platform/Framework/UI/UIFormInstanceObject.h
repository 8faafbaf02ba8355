// A form instance kept in the form manager's instance pool: its template (let go with it) and
// the helper that releases it.
#pragma once

#include "Platform/Framework/Pool/ObjectBase.h"
#include "Platform/Framework/UI/UIFormHelperBase.h"

namespace Platform::Framework {

class UIFormInstanceObject : public ObjectBase
{
public:
    UIFormInstanceObject(std::string assetName, std::shared_ptr<ObjectTemplate> uiFormAsset,
                         std::shared_ptr<Platform::Engine::GameObject> instance,
                         std::shared_ptr<UIFormHelperBase> helper)
        : ObjectBase(std::move(assetName), instance), m_UIFormAsset(std::move(uiFormAsset)),
          m_Instance(std::move(instance)), m_Helper(std::move(helper))
    {
    }

    const std::shared_ptr<Platform::Engine::GameObject>& Instance() const { return m_Instance; }

    void Release(bool /*isShutdown*/) override
    {
        if (m_Helper) {
            m_Helper->ReleaseUIForm(m_UIFormAsset, m_Instance);
        }
    }

private:
    std::shared_ptr<ObjectTemplate> m_UIFormAsset;
    std::shared_ptr<Platform::Engine::GameObject> m_Instance;
    std::shared_ptr<UIFormHelperBase> m_Helper;
};

} // namespace Platform::Framework
