// Objects disposed with a scene object's disable or destruction.
#include "HotfixGamePlay/World/Character/UnAttachedObjectController.h"

#include <algorithm>

namespace HotfixGamePlay::World {

void UnAttachedObjectController::AttachObject(std::shared_ptr<IDisposable> object, bool clearOnDisable)
{
    if (!object) {
        return;
    }
    auto& set = clearOnDisable ? m_ObjectsClearOnDisable : m_ObjectsClearOnDestroy;
    if (std::find(set.begin(), set.end(), object) == set.end()) {
        set.push_back(std::move(object));
    }
}

void UnAttachedObjectController::RemoveIf(const std::function<bool(const std::shared_ptr<IDisposable>&)>& predicate)
{
    std::erase_if(m_ObjectsClearOnDestroy, predicate);
}

void UnAttachedObjectController::disposeAll(std::vector<std::shared_ptr<IDisposable>>& objects)
{
    // A copy: a disposal may attach or remove objects.
    const auto snapshot = objects;
    for (const auto& object : snapshot) {
        object->Dispose();
    }
    objects.clear();
}

} // namespace HotfixGamePlay::World
