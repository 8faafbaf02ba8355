// Relative object paths.
#include "Platform/UI/ObjectPath.h"

namespace Platform::UI {

using namespace Platform::Engine;

// Walks one step at a time from `from`, which must be owned by a shared_ptr because
// shared_from_this is taken of it.
std::shared_ptr<GameObject> ResolveObjectPath(GameObject& from, std::string_view path)
{
    auto current = std::static_pointer_cast<GameObject>(from.shared_from_this());
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipped steps make a leading, doubled or trailing slash harmless: "/a//b/" resolves like
        // "a/b", still relative to `from` and not to a root.
        if (step.empty() || step == ".") {
            continue;
        }
        if (step == "..") {
            current = current->parent();
        } else {
            current = current->FindChild(step);
        }
        // Also ends a ".." that climbs past the root, before the next step would dereference null.
        if (!current) {
            return nullptr;
        }
    }
    return current;
}

std::string FullPathOf(const GameObject& object)
{
    std::string path = object.name();
    for (auto p = object.parent(); p; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

} // namespace Platform::UI
