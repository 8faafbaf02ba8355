// GameObject: the hierarchy, activation, look-ups, copies and destruction.
#include "Platform/Engine/GameObject.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Scene.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Transform.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace Platform::Engine {

namespace {

// Objects own their children and components through shared pointers, while parent, scene and
// transform links are raw pointers that are cleared when the owning side goes. New objects and
// copies are built detached, then linked into a parent or scene, and only then activated. A
// structural change follows one pattern: relink, raise the engine's hierarchy version, stamp that
// version up the parent chain, queue listed components, then recompute activity. Destruction is
// either queued in Engine or carried out at once by the same two worker methods, which Engine also
// calls at the end of a frame.
std::atomic<int64_t> g_NextInstanceId{1};

// Empty segments are dropped, so "/a//b/" gives "a" and "b". The views point into `path`, which
// must outlive the result.
std::vector<std::string_view> splitPath(std::string_view path)
{
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            segments.push_back(path.substr(start, end - start));
        }
        // When the last segment ends at path.size(), this moves start one past the size and ends
        // the loop.
        start = end + 1;
    }
    return segments;
}

// Follows `segments` from `node` (which matched segments[0]) through active children; several
// children may share a name, so every one is tried.
std::shared_ptr<GameObject> matchActivePath(const std::shared_ptr<GameObject>& node,
                                            const std::vector<std::string_view>& segments, size_t index)
{
    // `index` is the segment `node` already matched, so reaching the last one means the whole path
    // is matched.
    if (index + 1 == segments.size()) {
        return node;
    }
    for (const auto& child : node->children()) {
        if (child->activeInHierarchy() && child->name() == segments[index + 1]) {
            // A null result falls through to the next sibling: with two children named "A" of
            // which only the second holds "B", "A/B" is still found.
            if (auto found = matchActivePath(child, segments, index + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Walks depth first, parent before children, and returns true as soon as `visit` does, which stops
// every level above. An inactive node ends its branch, since nothing below it can be active in the
// hierarchy.
template <typename Visit> bool visitActive(const std::shared_ptr<GameObject>& node, Visit& visit)
{
    if (!node->activeInHierarchy()) {
        return false;
    }
    if (visit(node)) {
        return true;
    }
    for (const auto& child : node->children()) {
        if (visitActive(child, visit)) {
            return true;
        }
    }
    return false;
}

// Visits active objects of every scene in search order until `visit` returns true.
template <typename Visit> void visitAllActive(Visit visit)
{
    for (const auto& scene : SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            if (visitActive(root, visit)) {
                return;
            }
        }
    }
}

} // namespace

// The atomic post-increment gives each object its own id, starting at 1. Copies come through here
// too, so a copy never shares its original's id.
GameObject::GameObject(Key, std::string name) : m_Name(std::move(name)), m_InstanceId(g_NextInstanceId++)
{
}

// Children and components may be held elsewhere and outlive this object, so their raw pointers
// back to it are cleared here.
GameObject::~GameObject()
{
    for (auto& c : m_Components) {
        // Dropped without being destroyed (a scene emptied by force): the lists let go of it.
        if (c->listed()) {
            Engine::listChanged(*c);
        }
        c->m_Owner = nullptr;
        c->m_ActiveAndEnabled = false;
        c->m_Destroyed = true;
    }
    for (auto& child : m_Children) {
        child->m_Parent = nullptr;
        // The child's chain now ends at itself, so values worked out through this object no longer
        // hold.
        if (child->m_Transform != nullptr) {
            child->m_Transform->dropChainCaches();
        }
    }
}

// Needs a shared_ptr that already owns the object; in the constructor or destructor
// shared_from_this would throw std::bad_weak_ptr.
std::shared_ptr<GameObject> GameObject::self() const
{
    return std::static_pointer_cast<GameObject>(std::const_pointer_cast<Core::RefObject>(shared_from_this()));
}

void GameObject::requireAlive(const char* operation) const
{
    // Stricter than IsAlive, which stays true while m_Destroying is set: an object whose OnDisable
    // or OnDestroy is running still counts as alive, but can't be moved or given children.
    if (m_Destroyed || m_Destroying) {
        throw std::logic_error(std::string(operation) + ": GameObject '" + m_Name + "' is destroyed");
    }
}

// The result has neither parent nor scene, which refreshActivity treats as inactive, so no
// component is activated until attachAsNew gives it a place.
std::shared_ptr<GameObject> GameObject::createDetached(std::string name, TransformKind kind)
{
    auto object = std::make_shared<GameObject>(Key{}, std::move(name));
    if (kind == TransformKind::Rect) {
        object->installTransform(std::make_shared<RectTransform>(), Component::TraitsOf<RectTransform>());
    } else {
        object->installTransform(std::make_shared<Transform>(), Component::TraitsOf<Transform>());
    }
    return object;
}

void GameObject::installTransform(const std::shared_ptr<Transform>& transform, const Component::Traits& traits)
{
    transform->m_Owner = this;
    transform->m_Traits = traits;
    m_Transform = transform.get();
    // The transform must stay at the front: transform() returns the first component and cloneTree
    // takes the first copy as the transform. m_Transform is only a raw shortcut; m_Components
    // holds the ownership.
    m_Components.insert(m_Components.begin(), transform);
}

std::shared_ptr<GameObject> GameObject::Create(std::string name, const std::shared_ptr<GameObject>& parent,
                                               TransformKind kind)
{
    // Checked before anything is built, so a refused parent leaves no half-made object behind.
    if (parent) {
        parent->requireAlive("GameObject::Create under a parent");
    }
    auto object = createDetached(std::move(name), kind);
    object->attachAsNew(parent);
    return object;
}

// Expects an object that is in no sibling list yet. The scene is set on the whole subtree because
// a copy arrives here with its children already linked.
void GameObject::attachAsNew(const std::shared_ptr<GameObject>& parent)
{
    if (parent) {
        m_Parent = parent.get();
        parent->m_Children.push_back(self());
        setSceneRecursive(parent->m_Scene);
    } else {
        auto scene = SceneManager::GetActiveScene();
        scene->m_Roots.push_back(self());
        setSceneRecursive(scene.get());
    }
    // What was worked out before it had a place comes from its new chain now.
    m_Transform->dropChainCaches();
    // The version must rise before noteTreeChange stamps it. If it stood at 41, the object and its
    // ancestors are stamped 42, so anything built at 41 can tell that it is stale.
    Engine::hierarchyChanged();
    noteTreeChange();
    // Comes last because it runs component callbacks, which should find the object linked, in its
    // scene and stamped.
    refreshActivity();
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        throw std::invalid_argument("GameObject '" + m_Name + "': layer " + std::to_string(layer) +
                                    " is outside 0..31");
    }
    m_Layer = layer;
}

// Goes through m_Components rather than m_Transform to hand out shared ownership. Null once
// destroyNow has cleared the components.
std::shared_ptr<Transform> GameObject::transform() const
{
    return m_Components.empty() ? nullptr : std::static_pointer_cast<Transform>(m_Components.front());
}

void GameObject::attachComponent(const std::shared_ptr<Component>& component, const Component::Traits& traits)
{
    component->m_Owner = this;
    component->m_Traits = traits;
    m_Components.push_back(component);
    // On an inactive object the component just waits; refreshActivity activates it when the object
    // becomes active.
    if (m_ActiveInHierarchy) {
        component->activate();
    }
}

// --- activation ---

void GameObject::SetActive(bool active)
{
    // Compares the object's own flag, not the effective state. Under an inactive parent the new
    // flag is stored, and refreshActivity then finds nothing to change until the parent is
    // switched on.
    if (m_Destroyed || m_Destroying || m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    refreshActivity();
}

void GameObject::refreshActivity()
{
    // First every flag of the subtree, then the callbacks, so that a callback sees the
    // hierarchy's final state. Objects whose state does not change keep their subtree as is.
    std::vector<std::pair<std::shared_ptr<GameObject>, bool>> changed;
    auto update = [&changed](auto& self, GameObject& node) -> void {
        // A root counts as having an active parent once it is in a scene, so a detached object
        // stays inactive whatever its own flag says.
        const bool parentActive =
            node.m_Parent != nullptr ? node.m_Parent->m_ActiveInHierarchy : node.m_Scene != nullptr;
        const bool active = node.m_ActiveSelf && parentActive && !node.m_Destroying && !node.m_Destroyed;
        // An unchanged node ends the descent. When a parent is switched off, a child already
        // switched off by its own flag is skipped with everything below it, so no component there
        // is deactivated twice.
        if (active == node.m_ActiveInHierarchy) {
            return;
        }
        node.m_ActiveInHierarchy = active;
        // The strong reference keeps the node valid through the second pass, where an earlier
        // callback may drop it from the hierarchy.
        changed.emplace_back(node.self(), active);
        for (const auto& child : node.m_Children) {
            self(self, *child);
        }
    };
    update(update, *this);
    if (changed.empty()) {
        return;
    }
    Engine::hierarchyChanged();
    noteTreeChange();
    for (auto& [node, nowActive] : changed) {
        // A callback before this one may have changed the state again; that change ran its own
        // callbacks.
        if (node->m_ActiveInHierarchy != nowActive) {
            continue;
        }
        // By index: components added by a callback are handled as they are added.
        for (size_t i = 0; i < node->m_Components.size() && node->m_ActiveInHierarchy == nowActive; ++i) {
            // Copied, not referenced: a callback may add or remove components, which can move or
            // shrink the vector during the call.
            auto component = node->m_Components[i];
            if (nowActive) {
                component->activate();
            } else {
                component->deactivate();
            }
        }
    }
}

// --- hierarchy ---

std::shared_ptr<GameObject> GameObject::parent() const
{
    return m_Parent != nullptr ? m_Parent->self() : nullptr;
}

// The list that holds this object: the parent's children, or the scene's roots when there is no
// parent. Null when there is neither. It depends on m_Parent and m_Scene, so callers that unlink
// an object must ask before changing those.
std::vector<std::shared_ptr<GameObject>>* GameObject::siblingList() const
{
    if (m_Parent != nullptr) {
        return &m_Parent->m_Children;
    }
    return m_Scene != nullptr ? &m_Scene->m_Roots : nullptr;
}

// Gives the index without a search while the remembered one still holds. It is checked against the
// list each time: after A is erased from A, B, C, C remembers 2 in a list of two, the check fails,
// and the pass sets B to 0 and C to 1.
bool GameObject::siblingPosition(size_t& position) const
{
    const auto* list = siblingList();
    if (list == nullptr) {
        return false;
    }
    auto cached = [&] { return m_SiblingIndex < list->size() && (*list)[m_SiblingIndex].get() == this; };
    if (!cached()) {
        // Insertions and removals shift the siblings after them; one pass puts every index right.
        for (size_t i = 0; i < list->size(); ++i) {
            (*list)[i]->m_SiblingIndex = i;
        }
        // Still failing after the renumbering means the list does not contain this object.
        if (!cached()) {
            return false;
        }
    }
    position = m_SiblingIndex;
    return true;
}

// Keeps the rule that a whole subtree shares one scene pointer; needed whenever its top object
// changes scene.
void GameObject::setSceneRecursive(Scene* scene)
{
    m_Scene = scene;
    for (auto& child : m_Children) {
        child->setSceneRecursive(scene);
    }
}

// An object counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* node = this; node != nullptr; node = node->m_Parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(const std::shared_ptr<GameObject>& newParent, bool worldPositionStays)
{
    requireAlive("SetParent");
    // Setting the same parent again changes nothing, not even the place among the siblings.
    if (newParent.get() == m_Parent) {
        return;
    }
    if (newParent) {
        newParent->requireAlive("SetParent (the new parent)");
        if (newParent->IsChildOf(*this)) {
            throw std::invalid_argument("SetParent: '" + newParent->m_Name + "' is '" + m_Name +
                                        "' or one of its descendants");
        }
    }
    // The world values are read while the old chain is still linked; afterwards the same calls
    // would answer for the new parent.
    const Vector3 worldPosition = m_Transform->position();
    const float worldAngle = m_Transform->angle();
    const Vector3 worldScale = m_Transform->lossyScale();

    // The sibling list may hold the only strong reference, so without this the erase below could
    // destroy the object in the middle of the move.
    auto keep = self();
    if (m_Parent != nullptr) {
        // The old parent loses a child (the new chain is stamped as the move is counted).
        Engine::hierarchyChanged();
        // Must run while m_Parent still points at the old parent, whose ancestors are stamped
        // along with it.
        m_Parent->noteTreeChange();
    }
    // m_Parent is still the old one here, so this picks the list the object is leaving.
    if (auto* list = siblingList()) {
        std::erase(*list, keep);
    }
    if (newParent) {
        m_Parent = newParent.get();
        newParent->m_Children.push_back(keep);
        setSceneRecursive(newParent->m_Scene);
    } else {
        m_Parent = nullptr;
        // A child that becomes a root stays in the scene it was in; the active scene is used only
        // when it had none.
        if (m_Scene == nullptr) {
            setSceneRecursive(SceneManager::GetActiveScene().get());
        }
        m_Scene->m_Roots.push_back(keep);
    }
    // Every world value below this object now comes from the new chain.
    m_Transform->notePlacementChange();
    if (worldPositionStays) {
        const Vector3 parentScale = m_Parent != nullptr ? m_Parent->m_Transform->lossyScale() : Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Under a parent
        // scale of 0 no local value can restore the world scale, so the current one is kept.
        auto ratio = [](float world, float parent, float current) { return parent != 0.0f ? world / parent : current; };
        const Vector3 local = m_Transform->localScale();
        m_Transform->SetLocalScale({ratio(worldScale.x, parentScale.x, local.x),
                                    ratio(worldScale.y, parentScale.y, local.y),
                                    ratio(worldScale.z, parentScale.z, local.z)});
        m_Transform->SetAngle(worldAngle);
        m_Transform->SetPosition(worldPosition);
    }
    // Raises the version, stamps the new chain and queues the listed components of the subtree to
    // be placed again. The activity follows, since the new parent may be active where the old one
    // was not, or the reverse.
    Engine::listMoved(*this);
    refreshActivity();
}

std::shared_ptr<GameObject> GameObject::GetChild(size_t index) const
{
    if (index >= m_Children.size()) {
        throw std::out_of_range("GameObject '" + m_Name + "': child index " + std::to_string(index) +
                                " out of range (" + std::to_string(m_Children.size()) + " children)");
    }
    return m_Children[index];
}

// Searches the list and leaves the remembered indices alone. An object without a list also gets 0,
// so 0 alone does not prove that it is first.
int GameObject::GetSiblingIndex() const
{
    if (auto* list = siblingList()) {
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].get() == this) {
                return static_cast<int>(i);
            }
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    auto* list = siblingList();
    if (list == nullptr || list->empty()) {
        return;
    }
    const int from = GetSiblingIndex();
    // Out-of-range values go to the nearest end: among four siblings, 10 becomes 3 and -1 becomes
    // 0.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) {
        return;
    }
    // Holds the object between the erase and the insert, when the list no longer does.
    auto keep = (*list)[from];
    list->erase(list->begin() + from);
    // `to` is the final index, counted after the removal: moving B to 2 in A, B, C, D leaves A, C,
    // D, and inserting at 2 gives A, C, B, D.
    list->insert(list->begin() + to, keep);
    // Only the moved subtree changes place relative to the rest of the frame order.
    Engine::listMoved(*keep);
}

void GameObject::SetAsLastSibling()
{
    if (auto* list = siblingList()) {
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
    }
}

// Takes the first child with a matching name at each level and does not go back to try a namesake,
// unlike Find. Inactive children count, and an empty path returns the object itself.
std::shared_ptr<GameObject> GameObject::FindChild(std::string_view path) const
{
    std::shared_ptr<GameObject> node = self();
    for (std::string_view segment : splitPath(path)) {
        std::shared_ptr<GameObject> next;
        for (const auto& child : node->m_Children) {
            if (child->m_Name == segment) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = std::move(next);
    }
    return node;
}

// --- look-ups ---

std::shared_ptr<GameObject> GameObject::Find(std::string_view path)
{
    const bool rooted = !path.empty() && path.front() == '/';
    const auto segments = splitPath(path);
    if (segments.empty()) {
        return nullptr;
    }
    std::shared_ptr<GameObject> found;
    // A bare "Door" matches at any depth. "/Door" matches roots only, and a path such as
    // "House/Door" starts at a root with or without the leading slash.
    if (segments.size() == 1 && !rooted) {
        visitAllActive([&](const std::shared_ptr<GameObject>& node) {
            if (node->m_Name == segments[0]) {
                found = node;
                return true;
            }
            return false;
        });
        return found;
    }
    for (const auto& scene : SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            if (root->m_ActiveInHierarchy && root->m_Name == segments[0]) {
                // A root whose children don't complete the path does not end the search; a later
                // root of the same name is tried as well.
                if ((found = matchActivePath(root, segments, 0))) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<GameObject>> GameObject::FindAll(std::string_view name)
{
    std::vector<std::shared_ptr<GameObject>> found;
    visitAllActive([&](const std::shared_ptr<GameObject>& node) {
        if (node->m_Name == name) {
            found.push_back(node);
        }
        // Returning false keeps the walk going, so every match is collected in search order.
        return false;
    });
    return found;
}

// Returns the first match in search order, or null. Objects that are not active in the hierarchy
// are not found.
std::shared_ptr<GameObject> GameObject::FindWithTag(std::string_view tag)
{
    std::shared_ptr<GameObject> found;
    visitAllActive([&](const std::shared_ptr<GameObject>& node) {
        if (node->m_Tag == tag) {
            found = node;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<std::shared_ptr<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<std::shared_ptr<GameObject>> found;
    visitAllActive([&](const std::shared_ptr<GameObject>& node) {
        if (node->m_Tag == tag) {
            found.push_back(node);
        }
        return false;
    });
    return found;
}

// --- copies ---

std::shared_ptr<GameObject> GameObject::cloneTree(const GameObject& original)
{
    auto copy = std::make_shared<GameObject>(Key{}, original.m_Name);
    copy->m_Tag = original.m_Tag;
    copy->m_Layer = original.m_Layer;
    copy->m_ActiveSelf = original.m_ActiveSelf;
    for (const auto& component : original.m_Components) {
        if (component->m_Traits.Clone == nullptr) {
            // Nothing has been linked into a scene or parent yet, so the partial copy is simply
            // released as the exception unwinds.
            throw std::logic_error("Instantiate: component " + Core::DemangledName(typeid(*component).name()) +
                                   " on '" + original.m_Name + "' cannot be copied");
        }
        auto c = component->m_Traits.Clone(*component);
        c->m_Traits = component->m_Traits;
        c->m_Owner = copy.get();
        // The first component of the original is its transform, so the first copy is too; the cast
        // relies on that order.
        if (copy->m_Components.empty()) {
            copy->m_Transform = static_cast<Transform*>(c.get());
        }
        copy->m_Components.push_back(std::move(c));
    }
    for (const auto& child : original.m_Children) {
        auto childCopy = cloneTree(*child);
        childCopy->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

std::shared_ptr<GameObject> GameObject::Instantiate(const std::shared_ptr<GameObject>& original,
                                                    const std::shared_ptr<GameObject>& parent)
{
    if (!IsAlive(original.get())) {
        throw std::invalid_argument("Instantiate: the original is null or destroyed");
    }
    if (parent) {
        parent->requireAlive("Instantiate under a parent");
    }
    auto copy = cloneTree(*original);
    // Only the top object is renamed: "Enemy" becomes "Enemy(Clone)" while its children keep their
    // names.
    copy->m_Name = original->m_Name + "(Clone)";
    copy->attachAsNew(parent);
    return copy;
}

// --- destruction ---

void GameObject::Destroy(const std::shared_ptr<GameObject>& object, float delaySeconds)
{
    // The same object may be queued more than once before the end of the frame; destroyNow ignores
    // whatever is already gone when its turn comes.
    if (IsAlive(object.get()) && !object->m_Destroying) {
        Engine::queueDestroy(object, delaySeconds);
    }
}

void GameObject::Destroy(const std::shared_ptr<Component>& component, float delaySeconds)
{
    if (!IsAlive(component.get())) {
        return;
    }
    // Every living object needs its transform: m_Transform points at it and other methods use it
    // without a null check.
    if (component.get() == component->m_Owner->m_Transform) {
        throw std::invalid_argument("Destroy: the Transform of '" + component->m_Owner->m_Name +
                                    "' cannot be destroyed; destroy the GameObject");
    }
    Engine::queueDestroy(component, delaySeconds);
}

void GameObject::DestroyImmediate(const std::shared_ptr<GameObject>& object)
{
    if (IsAlive(object.get()) && !object->m_Destroying) {
        // A deferred request is queued with no delay, so it is due in this frame's destruction
        // stage. Until then the object is still alive and in the hierarchy.
        if (Engine::defersImmediateWork()) {
            Engine::queueDestroy(object, 0.0f);
            return;
        }
        destroyNow(object);
    }
}

void GameObject::DestroyImmediate(const std::shared_ptr<Component>& component)
{
    if (!IsAlive(component.get())) {
        return;
    }
    if (component.get() == component->m_Owner->m_Transform) {
        throw std::invalid_argument("DestroyImmediate: the Transform of '" + component->m_Owner->m_Name +
                                    "' cannot be destroyed; destroy the GameObject");
    }
    if (Engine::defersImmediateWork()) {
        Engine::queueDestroy(component, 0.0f);
        return;
    }
    destroyComponentNow(component);
}

// Parents come before their children, the order destroyNow uses for its callbacks. The strong
// references keep each node valid while it is being unlinked.
void GameObject::collectSubtree(std::vector<std::shared_ptr<GameObject>>& out)
{
    out.push_back(self());
    for (const auto& child : m_Children) {
        child->collectSubtree(out);
    }
}

void GameObject::destroyNow(std::shared_ptr<GameObject> object)
{
    // Also covers an object that was queued separately and has already gone with its parent.
    if (!IsAlive(object.get()) || object->m_Destroying) {
        return;
    }
    std::vector<std::shared_ptr<GameObject>> subtree;
    object->collectSubtree(subtree);
    for (auto& node : subtree) {
        // The whole subtree is marked before any callback runs, so a callback can't move,
        // reactivate or destroy again any part of it.
        node->m_Destroying = true;
    }
    // All OnDisable first, then all OnDestroy, parents before children; by index, since a
    // callback may still add nothing here (the objects refuse new components) but may remove.
    for (auto& node : subtree) {
        for (size_t i = 0; i < node->m_Components.size(); ++i) {
            // This copy keeps the component alive if its own callback removes it from the list.
            auto component = node->m_Components[i];
            component->deactivate();
        }
    }
    for (auto& node : subtree) {
        for (size_t i = 0; i < node->m_Components.size(); ++i) {
            auto component = node->m_Components[i];
            component->destroyCallbacks();
        }
    }
    if (object->m_Parent != nullptr) {
        Engine::hierarchyChanged();
        // Done while the parent link still exists; the loop below clears it.
        object->m_Parent->noteTreeChange();
    }
    if (auto* list = object->siblingList()) {
        std::erase(*list, object);
    }
    for (auto& node : subtree) {
        for (auto& component : node->m_Components) {
            // Queues the component so that the next list update takes it out; until then the
            // update list still holds it.
            if (component->listed()) {
                Engine::listChanged(*component);
            }
            component->m_ActiveAndEnabled = false;
            component->m_Destroyed = true;
            component->m_Owner = nullptr;
        }
        // A transform still held elsewhere stands alone from now on.
        if (node->m_Transform != nullptr) {
            node->m_Transform->m_WorldMatrix.Drop();
            node->m_Transform->m_Rect.Drop();
            node->m_Transform->m_ChainShape.Drop();
        }
        node->m_Components.clear();
        node->m_Children.clear();
        node->m_Transform = nullptr;
        node->m_Parent = nullptr;
        node->m_Scene = nullptr;
        node->m_ActiveInHierarchy = false;
        // Set only after all callbacks have run, so IsAlive stays true for them and turns false
        // for anyone still holding a pointer.
        node->m_Destroyed = true;
    }
    Engine::hierarchyChanged();
}

void GameObject::destroyComponentNow(std::shared_ptr<Component> component)
{
    if (!IsAlive(component.get()) || component->m_Destroying) {
        return;
    }
    // Remembered because OnDestroy may itself destroy the owner, which clears m_Owner. The later
    // comparisons then fail and the old pointer is not followed.
    GameObject* owner = component->m_Owner;
    component->destroyCallbacks();
    if (component->m_Owner == owner && owner != nullptr) {
        std::erase(owner->m_Components, component);
    }
    if (component->listed()) {
        Engine::listChanged(*component);
    }
    // Raised before the owner is stamped, so that the stamp carries the version of this removal.
    Engine::hierarchyChanged();
    if (component->m_Owner == owner && owner != nullptr) {
        owner->noteTreeChange();
    }
    component->m_ActiveAndEnabled = false;
    component->m_Destroyed = true;
    component->m_Owner = nullptr;
}

void GameObject::DontDestroyOnLoad(const std::shared_ptr<GameObject>& object)
{
    if (!IsAlive(object.get())) {
        return;
    }
    if (object->m_Parent != nullptr) {
        Core::Log::Warning("DontDestroyOnLoad: '" + object->m_Name +
                           "' is not a root object; it lives and dies with its root");
        return;
    }
    Scene& survivors = SceneManager::survivorScene();
    if (object->m_Scene == &survivors) {
        return;
    }
    // Must come before setSceneRecursive: for a root, the list is found through m_Scene, which
    // still names the old scene here.
    if (auto* list = object->siblingList()) {
        std::erase(*list, object);
    }
    survivors.m_Roots.push_back(object);
    object->setSceneRecursive(&survivors);
    // Frame order follows the order of scenes, so changing scene gives the subtree's listed
    // components a new place.
    Engine::listMoved(*object);
}

// Call it after the version has been raised. In A > B > C, a change to B at version 42 sets
// m_TreeVersion on B alone and m_SubtreeTreeVersion on B and A; C is untouched.
void GameObject::noteTreeChange()
{
    const uint64_t version = Engine::hierarchyVersion();
    m_TreeVersion = version;
    for (GameObject* node = this; node != nullptr; node = node->m_Parent) {
        node->m_SubtreeTreeVersion = version;
    }
}

// A pointer can be non-null and still fail this test: holders keep the memory of a destroyed
// object, not its place in the hierarchy.
bool IsAlive(const GameObject* object)
{
    return object != nullptr && !object->m_Destroyed;
}

} // namespace Platform::Engine
