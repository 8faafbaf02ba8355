// The attribute-driven field injector.
#include "Main.Runtime/UI/GetComponentInjection.h"

#include "Platform/Engine/Scene.h"
#include "Platform/Engine/SceneManager.h"

namespace Main::Runtime {

using Platform::Engine::Component;
using Platform::Engine::GameObject;

// Fills marked component fields by running two handlers, held in these static slots, over the
// behaviours of the loaded scenes. Inject collects the behaviours, asks each injectable one for
// its fields and passes every field to whichever handlers are set. The two entry methods set one
// handler each and then inject. A handler stays set afterwards, so calling both methods in turn
// makes the second pass run both handlers.
GetComponentInjection::Single GetComponentInjection::SingleObjectClassifier;
GetComponentInjection::Multiple GetComponentInjection::MultipleObjectClassifier;

namespace {

// Depth first, an object before its children: for A with children B and C, and D under B, the
// order is A, B, D, C.
void collect(const std::shared_ptr<GameObject>& object, GetComponentInjection::Behaviours& out)
{
    for (const auto& c : object->components()) {
        out.push_back(c);
    }
    for (const auto& child : object->children()) {
        collect(child, out);
    }
}

std::vector<std::shared_ptr<GameObject>> allObjects()
{
    std::vector<std::shared_ptr<GameObject>> objects;
    std::function<void(const std::shared_ptr<GameObject>&)> walk = [&](const std::shared_ptr<GameObject>& o) {
        objects.push_back(o);
        for (const auto& child : o->children()) {
            walk(child);
        }
    };
    for (const auto& scene : Platform::Engine::SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            walk(root);
        }
    }
    return objects;
}

void singleObjectHandler(const GetComponentAttribute& attribute, ComponentField& field, Component& behaviour)
{
    switch (attribute.ComponentAddress()) {
    case GetComponentFrom::SceneObject:
        // The first match in search order wins; when no object has one, the field is left
        // untouched.
        for (const auto& object : allObjects()) {
            if (auto found = field.FindOn(*object)) {
                field.Set(found);
                return;
            }
        }
        return;
    case GetComponentFrom::Self:
        if (auto go = behaviour.gameObject()) {
            // FindOn gives null when the object has no such component. A setter made by
            // MakeComponentField ignores null, so the field then keeps its former value.
            field.Set(field.FindOn(*go));
        }
        return;
    case GetComponentFrom::TargetGameObject:
        return;
    }
}

void targetObjectHandler(const GetComponentAttribute& attribute, ComponentField& field,
                         MonoHolder<std::shared_ptr<Component>, GetComponentInjection::Behaviours> /*holder*/)
{
    if (attribute.ComponentAddress() != GetComponentFrom::TargetGameObject) {
        return;
    }
    auto current = field.Get();
    // The type to look for is taken from the value the field already holds, so an empty field
    // stays empty here.
    if (!current) {
        return;
    }
    auto target = GameObject::Find(attribute.TargetName());
    if (!target) {
        return;
    }
    // The component of the current value's own type on the named object.
    const auto& wanted = typeid(*current);
    // This compares exact dynamic types: a component of a class derived from the wanted one is
    // passed over.
    for (const auto& c : target->components()) {
        if (c && typeid(*c) == wanted) {
            field.Set(c);
            return;
        }
    }
}

} // namespace

GetComponentInjection::Behaviours GetComponentInjection::AllBehaviours()
{
    Behaviours all;
    for (const auto& scene : Platform::Engine::SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            collect(root, all);
        }
    }
    return all;
}

void GetComponentInjection::InjectScriptReferences()
{
    SingleObjectClassifier = singleObjectHandler;
    Inject();
}

void GetComponentInjection::InjectGameObjectReferences()
{
    MultipleObjectClassifier = targetObjectHandler;
    Inject();
}

void GetComponentInjection::Inject()
{
    // The list holds shared pointers, so the behaviours stay alive for the whole pass.
    const auto behaviours = AllBehaviours();
    for (const auto& behaviour : behaviours) {
        auto* injectable = dynamic_cast<IComponentInjectable*>(behaviour.get());
        if (!injectable) {
            continue;
        }
        for (auto& field : injectable->GetComponentFields()) {
            // The handlers installed above each return at once for an address that is not theirs,
            // so even with both set at most one fills a given field.
            if (SingleObjectClassifier) {
                SingleObjectClassifier(field.Attribute, field, *behaviour);
            }
            if (MultipleObjectClassifier) {
                MultipleObjectClassifier(field.Attribute, field,
                                         MonoHolder<std::shared_ptr<Component>, Behaviours>{behaviour, behaviours});
            }
        }
    }
}

} // namespace Main::Runtime
