// UnAttachedObjectController: disposes objects whose lifetime is tied to a scene object without
// being part of it: those attached for disabling go when the component is disabled, the others
// when it is destroyed. A disposal that throws stops that walk and the error goes on; the set is
// then not emptied.
#pragma once

#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class UnAttachedObjectController final : public Platform::Engine::Component
{
public:
    UnAttachedObjectController() = default;
    UnAttachedObjectController(const UnAttachedObjectController& other) : Component(other) {}

    // An object already in its set is not added twice.
    void AttachObject(std::shared_ptr<IDisposable> object, bool clearOnDisable);
    // Removes matching objects from the destroy set only.
    void RemoveIf(const std::function<bool(const std::shared_ptr<IDisposable>&)>& predicate);

    size_t clearOnDestroyCount() const { return m_ObjectsClearOnDestroy.size(); }
    size_t clearOnDisableCount() const { return m_ObjectsClearOnDisable.size(); }

    void OnDisable() override { disposeAll(m_ObjectsClearOnDisable); }
    void OnDestroy() override { disposeAll(m_ObjectsClearOnDestroy); }

private:
    static void disposeAll(std::vector<std::shared_ptr<IDisposable>>& objects);

    std::vector<std::shared_ptr<IDisposable>> m_ObjectsClearOnDestroy;
    std::vector<std::shared_ptr<IDisposable>> m_ObjectsClearOnDisable;
};

} // namespace HotfixGamePlay::World
