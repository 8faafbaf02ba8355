// Registration of the world's characters, animals, projectiles, loot and effects.
#include "HotfixGamePlay/World/WorldActorComponents.h"

#include "HotfixGamePlay/World/AI/SimpleAI.h"
#include "HotfixGamePlay/World/Animal/Arrow.h"
#include "HotfixGamePlay/World/Animal/AttackEvent.h"
#include "HotfixGamePlay/World/Animal/HitArea.h"
#include "HotfixGamePlay/World/Animal/SimpleAnimal.h"
#include "HotfixGamePlay/World/Animal/SimpleAnimalBornPlace.h"
#include "HotfixGamePlay/World/Animal/SwordSlashController.h"
#include "HotfixGamePlay/World/Character/AnimationController.h"
#include "HotfixGamePlay/World/Character/CharacterAnimator.h"
#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/Character/NPCHitController.h"
#include "HotfixGamePlay/World/Character/NPCMovementController.h"
#include "HotfixGamePlay/World/Character/UnAttachedObjectController.h"
#include "HotfixGamePlay/World/Effect/CharacterTrail.h"
#include "HotfixGamePlay/World/Effect/CharacterTrialRenderer.h"
#include "HotfixGamePlay/World/Effect/FadingObject.h"
#include "HotfixGamePlay/World/Effect/FadingSpriteSystem.h"
#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "HotfixGamePlay/World/Interact/NPCInteractController.h"
#include "HotfixGamePlay/World/Loot/WorldCollectObject.h"
#include "HotfixGamePlay/World/Loot/WorldLootObject.h"
#include "HotfixGamePlay/World/Message/MessageHandlerManager.h"
#include "HotfixGamePlay/World/WorldLayers.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixGamePlay::World {

namespace {

using Platform::Framework::TemplateError;
using json = nlohmann::json;
namespace P = Platform::Framework::TemplateProperties;

// Makes the world's component types known by full name, first to the module's assembly and then to
// the component factory, where many entries carry a function that copies template properties into
// a new component. The two readers here serve those functions: an absent property gives the
// fallback colour or an empty list, while one of the wrong shape throws a TemplateError naming it.
// Registration ends by setting up the message handlers and layers that scenes depend on, so it has
// to run before any scene is loaded.
Platform::Engine::Color readColor(const json& props, const char* key, Platform::Engine::Color fallback)
{
    if (!props.is_object() || !props.contains(key)) {
        return fallback;
    }
    const json& v = props.at(key);
    // Three numbers or four; the fourth is alpha.
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        throw TemplateError(std::string("property '") + key + "' must be [r, g, b] or [r, g, b, a]");
    }
    // Checked before converting, so that a wrong entry is reported with the property's name and
    // not as a bare conversion error of the JSON library.
    for (const auto& n : v) {
        if (!n.is_number()) {
            throw TemplateError(std::string("property '") + key + "' must hold numbers from 0 to 1");
        }
    }
    // Without a fourth number alpha is 1, whatever alpha the fallback has: [1, 0.5, 0] becomes (1,
    // 0.5, 0, 1).
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
}

// Returns the texts in template order, duplicates included. One entry that is not a text fails the
// whole list, so a caller never gets part of it.
std::vector<std::string> readTexts(const json& props, const char* key)
{
    std::vector<std::string> texts;
    // An absent key and properties that are not an object both count as "not given", which is no
    // error. A key that is present with null is an error, since null is not a list.
    if (!props.is_object() || !props.contains(key)) {
        return texts;
    }
    const json& v = props.at(key);
    if (!v.is_array()) {
        throw TemplateError(std::string("property '") + key + "' must be a list of texts");
    }
    for (const auto& n : v) {
        if (!n.is_string()) {
            throw TemplateError(std::string("property '") + key + "' must hold texts");
        }
        texts.push_back(n.get<std::string>());
    }
    return texts;
}

// Fixes Component as the base type of each entry, so the list below gives only the type and its
// name.
template <typename T> void add(Platform::Core::Assembly& assembly, const char* fullName)
{
    assembly.Add<T, Platform::Engine::Component>(fullName);
}

} // namespace

// The full name of a type is written out in both lists. When adding or renaming a component, keep
// the two strings equal, as nothing here compares them.
void RegisterWorldActorComponents(Platform::Core::Assembly& assembly)
{
    add<NPCController>(assembly, "HotfixGamePlay.World.NPCController");
    add<NPCMovementController>(assembly, "HotfixGamePlay.World.NPCMovementController");
    add<NPCHitController>(assembly, "HotfixGamePlay.World.NPCHitController");
    add<AnimationController>(assembly, "HotfixGamePlay.World.AnimationController");
    add<CharacterAnimator>(assembly, "HotfixGamePlay.World.CharacterAnimator");
    add<UnAttachedObjectController>(assembly, "HotfixGamePlay.World.UnAttachedObjectController");
    add<NPCInteractController>(assembly, "HotfixGamePlay.World.NPCInteractController");
    add<SimpleAI>(assembly, "HotfixGamePlay.World.SimpleAI");
    add<SimpleAnimal>(assembly, "HotfixGamePlay.World.SimpleAnimal");
    add<SimpleAnimalBornPlace>(assembly, "HotfixGamePlay.World.SimpleAnimalBornPlace");
    add<HitArea>(assembly, "HotfixGamePlay.World.HitArea");
    add<AttackEvent>(assembly, "HotfixGamePlay.World.AttackEvent");
    add<Arrow>(assembly, "HotfixGamePlay.World.Arrow");
    add<SwordSlashController>(assembly, "HotfixGamePlay.World.SwordSlashController");
    add<WorldLootObject>(assembly, "HotfixGamePlay.World.WorldLootObject");
    add<WorldCollectObject>(assembly, "HotfixGamePlay.World.WorldCollectObject");
    add<WorldSpriteRenderer>(assembly, "HotfixGamePlay.World.WorldSpriteRenderer");
    add<CharacterTrail>(assembly, "HotfixGamePlay.World.CharacterTrail");
    add<CharacterTrialRenderer>(assembly, "HotfixGamePlay.World.CharacterTrialRenderer");
    add<FadingObject>(assembly, "HotfixGamePlay.World.FadingObject");
    add<FadingSpriteSystem>(assembly, "HotfixGamePlay.World.FadingSpriteSystem");
    add<MessageHandlerManager>(assembly, "HotfixGamePlay.World.MessageHandlerManager");

    // NPCMovementController, NPCInteractController and AttackEvent are in the assembly list above
    // but have no entry in the factory list. The property functions below capture nothing, so they
    // can stay in the factory after this function has returned.
    auto& factory = Platform::Framework::ComponentFactory::Instance();
    factory.Register<NPCController>("HotfixGamePlay.World.NPCController", [](NPCController& c, const json& p) {
        if (p.is_object() && p.contains("characterID")) {
            // Only a JSON integer passes: 5.0 and "5" are both rejected. Without this check the
            // JSON library would cut 5.7 down to 5 and the character would silently get another
            // id.
            if (!p.at("characterID").is_number_integer()) {
                throw TemplateError("property 'characterID' must be an integer");
            }
            c.SetCharacterID(p.at("characterID").get<int64_t>());
        }
    });
    // Entries without a function, like this one, take no properties from the template here.
    factory.Register<NPCHitController>("HotfixGamePlay.World.NPCHitController");
    factory.Register<AnimationController>("HotfixGamePlay.World.AnimationController");
    factory.Register<CharacterAnimator>("HotfixGamePlay.World.CharacterAnimator");
    factory.Register<UnAttachedObjectController>("HotfixGamePlay.World.UnAttachedObjectController");
    factory.Register<SimpleAI>("HotfixGamePlay.World.SimpleAI");
    factory.Register<SimpleAnimal>("HotfixGamePlay.World.SimpleAnimal", [](SimpleAnimal& a, const json& p) {
        // The component's present value is handed over as the fallback, so the default is written
        // in one place, the component's class. The other numeric and boolean properties below
        // follow the same pattern.
        a.animalHeight = P::ReadFloat(p, "animalHeight", a.animalHeight);
    });
    factory.Register<SimpleAnimalBornPlace>("HotfixGamePlay.World.SimpleAnimalBornPlace",
                                            [](SimpleAnimalBornPlace& b, const json& p) {
                                                // The template's key is "maxAlive" while the field
                                                // is MaxAliveInstance; renaming the field must not
                                                // change the key, or existing templates would lose
                                                // their setting.
                                                b.MaxAliveInstance = P::ReadInt(p, "maxAlive", b.MaxAliveInstance);
                                                b.SpawnRange = P::ReadFloat(p, "spawnRange", b.SpawnRange);
                                                b.SpawnInterval = P::ReadFloat(p, "spawnInterval", b.SpawnInterval);
                                                // Unlike the three values above, this one has no
                                                // fallback: a template without "animalTypes"
                                                // replaces the list with an empty one.
                                                b.animalTypes = readTexts(p, "animalTypes");
                                            });
    factory.Register<HitArea>("HotfixGamePlay.World.HitArea", [](HitArea& area, const json& p) {
        // The detectors an area wraps, by kind: "attack" (with the area's "enemyTag"), "npc", "wall".
        const std::string tag = P::ReadString(p, "enemyTag", "");
        // Detectors are appended in template order and a kind named twice gives two detectors.
        // With "detectors" ["attack", "wall"] the area gets an attack detector carrying the tag,
        // then a wall detector.
        for (const auto& kind : readTexts(p, "detectors")) {
            if (kind == "attack") {
                // A new object for each entry, so areas do not share a detector and setting the
                // tag here affects this area alone.
                auto asset = std::make_shared<ScriptableAttackDetector>();
                asset->enemyTag = tag;
                area.detectors.push_back(asset);
            } else if (kind == "npc") {
                area.detectors.push_back(std::make_shared<ScriptableNPCDetector>());
            } else if (kind == "wall") {
                area.detectors.push_back(std::make_shared<ScriptableWallDetector>());
            } else {
                // A misspelt kind fails the template instead of leaving the area without that
                // detector. Entries before it have already been added to the area by then.
                throw TemplateError("property 'detectors' names an unknown detector '" + kind + "'");
            }
        }
    });
    factory.Register<Arrow>("HotfixGamePlay.World.Arrow");
    factory.Register<SwordSlashController>(
        "HotfixGamePlay.World.SwordSlashController",
        [](SwordSlashController& s, const json& p) { s.lifetime = P::ReadFloat(p, "lifetime", s.lifetime); });
    factory.Register<WorldLootObject>("HotfixGamePlay.World.WorldLootObject", [](WorldLootObject& l, const json& p) {
        l.isAutoLoot = P::ReadBool(p, "isAutoLoot", l.isAutoLoot);
    });
    factory.Register<WorldCollectObject>("HotfixGamePlay.World.WorldCollectObject",
                                         [](WorldCollectObject& c, const json& p) {
                                             // Read separately from the loot object's property of
                                             // the same name; the two are different fields and a
                                             // change to one entry does not reach the other.
                                             c.isAutoLoot = P::ReadBool(p, "isAutoLoot", c.isAutoLoot);
                                             c.count = P::ReadInt(p, "count", c.count);
                                         });
    factory.Register<WorldSpriteRenderer>("HotfixGamePlay.World.WorldSpriteRenderer",
                                          [](WorldSpriteRenderer& r, const json& p) {
                                              // This component is set through its setters, with
                                              // the getters supplying the fallbacks. The colour is
                                              // read first, so a malformed one throws before the
                                              // sorting order or size is touched.
                                              r.SetColor(readColor(p, "color", r.color()));
                                              r.SetSortingOrder(P::ReadInt(p, "sortingOrder", r.sortingOrder()));
                                              r.SetSize(P::ReadFloat(p, "size", r.size()));
                                          });
    factory.Register<CharacterTrail>("HotfixGamePlay.World.CharacterTrail", [](CharacterTrail& t, const json& p) {
        // The three trail values are independent: a template may give just one of them and the
        // other two keep the component's values.
        t.maxTrailCount = P::ReadInt(p, "maxTrailCount", t.maxTrailCount);
        t.trailInterval = P::ReadFloat(p, "trailInterval", t.trailInterval);
        t.trailFadeSpeed = P::ReadFloat(p, "trailFadeSpeed", t.trailFadeSpeed);
    });
    factory.Register<CharacterTrialRenderer>("HotfixGamePlay.World.CharacterTrialRenderer",
                                             [](CharacterTrialRenderer& r, const json& p) {
                                                 r.defaultAlpha = P::ReadFloat(p, "defaultAlpha", r.defaultAlpha);
                                             });
    factory.Register<FadingObject>("HotfixGamePlay.World.FadingObject");
    factory.Register<FadingSpriteSystem>("HotfixGamePlay.World.FadingSpriteSystem");
    factory.Register<MessageHandlerManager>("HotfixGamePlay.World.MessageHandlerManager");

    // The default message handlers exist before any scene that switches them on, and the layers
    // the characters live on are named before any scene places them.
    MessageHandlerManager::Initialize();
    EnsureWorldLayers();
}

} // namespace HotfixGamePlay::World
