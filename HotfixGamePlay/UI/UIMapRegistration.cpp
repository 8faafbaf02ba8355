// The world map's registrations, with the template fields each marker reads.
#include "HotfixGamePlay/UI/UIMapRegistration.h"

#include "HotfixGamePlay/UI/UICityDetail.h"
#include "HotfixGamePlay/UI/UIFormTypeRegistration.h"
#include "HotfixGamePlay/UI/UIMapArea.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "HotfixGamePlay/UI/UIMapFingerScale.h"
#include "HotfixGamePlay/UI/UIMapPanel.h"
#include "HotfixGamePlay/UI/UIMapRoad.h"
#include "HotfixGamePlay/UI/UIMapTeam.h"
#include "Platform/Core/TypeRegistry.h"
#include "Platform/Framework/Template/ComponentFactory.h"

#include <nlohmann/json.hpp>

namespace HotfixGamePlay::UI {

namespace {

using nlohmann::json;
using Platform::Framework::TemplateError;
namespace P = Platform::Framework::TemplateProperties;

// Makes the map's form, the city card and the markers known to the module and teaches the
// component factory to fill markers from template JSON. RegisterMapForms is the entry point; the
// helpers above it turn one JSON property into a colour or an id list and throw TemplateError on
// malformed data. Most readers hand the field's current value over as the fallback, so a property
// left out of the template keeps the default of the class.
Platform::Engine::Color readColor(const json& p, const char* key, Platform::Engine::Color fallback)
{
    const std::string text = P::ReadString(p, key, "");
    // An empty string counts as no colour given, just like an absent key. Only non-empty text that
    // does not parse is an error.
    if (text.empty()) {
        return fallback;
    }
    const auto colour = Platform::Engine::Color::Parse(text);
    if (!colour) {
        throw TemplateError(std::string("property '") + key + "': '" + text + "' is no colour (#RRGGBB or #RRGGBBAA)");
    }
    return *colour;
}

// An absent key gives an empty list, and UIMapRoad::Awake then registers no road because it needs
// exactly two ids. Integers only: [3, 7] gives 3 and 7, while [3, "7"] and [3, 7.0] both throw.
std::vector<int32_t> readIds(const json& p, const char* key)
{
    std::vector<int32_t> ids;
    auto it = p.find(key);
    if (it == p.end()) {
        return ids;
    }
    if (!it->is_array()) {
        throw TemplateError(std::string("property '") + key + "' must be a list of place ids");
    }
    for (const auto& id : *it) {
        if (!id.is_number_integer()) {
            throw TemplateError(std::string("property '") + key + "' must be a list of place ids");
        }
        ids.push_back(id.get<int32_t>());
    }
    return ids;
}

} // namespace

void RegisterMapForms(Platform::Core::Assembly& assembly)
{
    auto& factory = Platform::Framework::ComponentFactory::Instance();
    AddFormType<UIMapPanel>(assembly);
    assembly.Add<UIMapArea, Platform::Engine::Component>(UIMapArea::TypeName);
    factory.Register<UIMapArea>(UIMapArea::TypeName, [](UIMapArea& a, const json& p) {
        a.areaID = P::ReadInt(p, "areaID", a.areaID);
        a.areaName = P::ReadString(p, "areaName", a.areaName);
        a.areaUnlockExpression = P::ReadString(p, "areaUnlockExpression", a.areaUnlockExpression);
        a.areaUnlockDescription = P::ReadString(p, "areaUnlockDescription", a.areaUnlockDescription);
        a.openColor = readColor(p, "openColor", a.openColor);
        a.closedColor = readColor(p, "closedColor", a.closedColor);
    });
    assembly.Add<UIMapCity, Platform::Engine::Component>(UIMapCity::TypeName);
    factory.Register<UIMapCity>(UIMapCity::TypeName, [](UIMapCity& c, const json& p) {
        c.placeID = P::ReadInt(p, "placeID", c.placeID);
        c.challengeLevel = P::ReadInt(p, "challengeLevel", c.challengeLevel);
    });
    // The road is listed with Graphic as well as Component, because it draws itself; the other
    // markers are plain components.
    assembly.Add<UIMapRoad, Platform::UI::Graphic, Platform::Engine::Component>(UIMapRoad::TypeName);
    factory.Register<UIMapRoad>(UIMapRoad::TypeName, [](UIMapRoad& r, const json& p) {
        // Unlike the other properties this one has no fallback: a template without "cities"
        // replaces the list with an empty one.
        r.cities = readIds(p, "cities");
        r.SetColor(readColor(p, "color", r.color()));
    });
    assembly.Add<UIMapTeam, Platform::Engine::Component>(UIMapTeam::TypeName);
    // No reader here: a team marker gets its team and its map at run time, through BindTeam and
    // BindMapView.
    factory.Register<UIMapTeam>(UIMapTeam::TypeName);
    assembly.Add<UIMapFingerScale, Platform::Engine::Component>(UIMapFingerScale::TypeName);
    factory.Register<UIMapFingerScale>(UIMapFingerScale::TypeName, [](UIMapFingerScale& f, const json& p) {
        f.scaleSpeed = P::ReadFloat(p, "scaleSpeed", f.scaleSpeed);
    });
    AddFormType<UICityDetail>(assembly);
}

} // namespace HotfixGamePlay::UI
