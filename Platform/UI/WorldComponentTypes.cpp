// World component registration and their template property readers.
#include "Platform/UI/WorldComponentTypes.h"

#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/LayerMask.h"
#include "Platform/Physics2D/Rigidbody2D.h"
#include "Platform/UI/Events/Physics2DRaycaster.h"

#include <map>
#include <string>

namespace Platform::UI {

using namespace Platform::Engine;
using Platform::Framework::TemplateError;
using json = nlohmann::json;
namespace P = Platform::Framework::TemplateProperties;
namespace Phys = Platform::Physics2D;

namespace {

// Looks up an optional property for the readers below. The result points into props, so it must
// not outlive it. A key that is present with a null value is found, not treated as missing, so the
// reader then judges the null instead of using its fallback.
const json* find(const json& props, const char* key)
{
    if (!props.is_object()) {
        return nullptr;
    }
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}

// [x, y] or [x, y, z] (a missing z keeps the fallback's).
Vector3 readVector(const json& props, const char* key, Vector3 fallback)
{
    const json* v = find(props, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array() || v->size() < 2 || v->size() > 3) {
        throw TemplateError(std::string("property '") + key + "' must be [x, y] or [x, y, z]");
    }
    for (const auto& n : *v) {
        if (!n.is_number()) {
            throw TemplateError(std::string("property '") + key + "' must hold numbers");
        }
    }
    // With a fallback of (1, 1, 4), [2, 3] gives (2, 3, 4) while [2, 3, 0] gives (2, 3, 0). The
    // indexing is in range because the size was checked to be 2 or 3 above.
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : fallback.z};
}

// Goes through readVector and drops z, so three numbers are accepted here too: [1, 2, 9] gives (1,
// 2).
Vector2 readVector2(const json& props, const char* key, Vector2 fallback)
{
    const Vector3 v = readVector(props, key, {fallback.x, fallback.y, 0.0f});
    return {v.x, v.y};
}

// Takes a colour value that has already been found, so that palette entries, which are no named
// property of the component, follow the same rules as readColor. The caller passes in what the
// error text should call the value.
Color readColorValue(const json& v, const std::string& what)
{
    if (v.is_string()) {
        auto c = Color::Parse(v.get<std::string>());
        if (!c) {
            throw TemplateError(what + ": '" + v.get<std::string>() + "' is not a colour");
        }
        return *c;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1 and is overwritten only by a fourth number, so [1, 0, 0] gives an
        // opaque red.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                throw TemplateError(what + " must hold numbers");
            }
            c[i] = v[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    throw TemplateError(what + " must be a colour text or [r, g, b, a]");
}

Color readColor(const json& props, const char* key, Color fallback)
{
    const json* v = find(props, key);
    return v == nullptr ? fallback : readColorValue(*v, std::string("property '") + key + "'");
}

// The palette is read in full before any tile is set, so a malformed palette leaves the tiles
// untouched. Without rows nothing is set, and a palette alone is refused because it would have no
// effect.
void readTiles(Tilemap& map, const json& props)
{
    const json* rows = find(props, "rows");
    if (rows == nullptr) {
        if (find(props, "palette") != nullptr) {
            throw TemplateError("property 'palette' needs 'rows'");
        }
        return;
    }
    if (!rows->is_array()) {
        throw TemplateError("property 'rows' must be a list of texts");
    }
    std::map<char, Tile> palette;
    if (const json* p = find(props, "palette")) {
        if (!p->is_object()) {
            throw TemplateError("property 'palette' must map characters to tiles");
        }
        for (const auto& [symbol, value] : p->items()) {
            // Rows are read byte by byte below, so a key must be exactly one byte. A character
            // that takes several bytes in UTF-8 is refused here.
            if (symbol.size() != 1) {
                throw TemplateError("palette key '" + symbol + "' must be one character");
            }
            Tile tile;
            const std::string what = "palette entry '" + symbol + "'";
            if (value.is_object()) {
                if (!value.contains("color")) {
                    throw TemplateError(what + " needs a 'color'");
                }
                tile.color = readColorValue(value["color"], what);
            } else {
                tile.color = readColorValue(value, what);
            }
            palette[symbol[0]] = tile;
        }
    }
    const Vector3 origin = readVector(props, "origin", {0.0f, 0.0f, 0.0f});
    // Cells have whole coordinates, so a fractional origin is cut toward zero: 2.7 gives 2 and
    // -2.7 gives -2.
    const int32_t ox = static_cast<int32_t>(origin.x);
    const int32_t oy = static_cast<int32_t>(origin.y);
    const int32_t count = static_cast<int32_t>(rows->size());
    // Rows are counted from the top while y grows upward. With an origin y of 5 and three rows,
    // row 0 lands at y 7 and row 2 at y 5.
    for (int32_t r = 0; r < count; ++r) {
        const json& row = (*rows)[static_cast<size_t>(r)];
        if (!row.is_string()) {
            throw TemplateError("property 'rows': row " + std::to_string(r) + " must be a text");
        }
        const std::string text = row.get<std::string>();
        // The first row is the top one.
        const int32_t y = oy + (count - 1 - r);
        for (size_t c = 0; c < text.size(); ++c) {
            const char symbol = text[c];
            // An empty cell is skipped, not written, so a tile the map already holds there stays.
            // The test comes before the palette lookup, so a palette entry for '.' or ' ' is never
            // used.
            if (symbol == '.' || symbol == ' ') {
                continue;
            }
            auto it = palette.find(symbol);
            if (it == palette.end()) {
                throw TemplateError("property 'rows': row " + std::to_string(r) + " uses '" + std::string(1, symbol) +
                                    "', which the palette lacks");
            }
            map.SetTile({ox + static_cast<int32_t>(c), y, 0}, it->second);
        }
    }
}

// The presence test comes first so that a missing property keeps the fallback instead of reaching
// the throw at the end as an empty text. Names are matched exactly, including case.
Phys::RigidbodyType2D readBodyType(const json& props, Phys::RigidbodyType2D fallback)
{
    if (find(props, "bodyType") == nullptr) {
        return fallback;
    }
    const std::string value = P::ReadString(props, "bodyType", "");
    if (value == "Dynamic") {
        return Phys::RigidbodyType2D::Dynamic;
    }
    if (value == "Kinematic") {
        return Phys::RigidbodyType2D::Kinematic;
    }
    if (value == "Static") {
        return Phys::RigidbodyType2D::Static;
    }
    throw TemplateError("property 'bodyType' must be Dynamic, Kinematic or Static, not '" + value + "'");
}

// Reads what the three collider types share; each registration calls it before reading its own
// shape. The collider's current value is the fallback for each property, so a template that leaves
// one out keeps it.
void readCollider(Phys::Collider2D& c, const json& p)
{
    c.SetIsTrigger(P::ReadBool(p, "isTrigger", c.isTrigger()));
    c.SetOffset(readVector2(p, "offset", c.offset()));
    c.SetFriction(P::ReadFloat(p, "friction", c.friction()));
    c.SetBounciness(P::ReadFloat(p, "bounciness", c.bounciness()));
    c.SetDensity(P::ReadFloat(p, "density", c.density()));
}

// Layer names, each a named layer.
uint32_t readMask(const json& props, const char* key, uint32_t fallback)
{
    const json* v = find(props, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array()) {
        throw TemplateError(std::string("property '") + key + "' must be a list of layer names");
    }
    // One bit per layer: the names of layers 0 and 5 give 1 | 32 = 33. Naming a layer twice
    // changes nothing. An empty list gives 0, unlike a missing property, which keeps the fallback.
    uint32_t mask = 0;
    for (const auto& name : *v) {
        // An entry that is no text takes the same path as an unknown name, by way of -1. The shift
        // below needs a layer that is not negative.
        const int layer = name.is_string() ? Phys::LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            throw TemplateError(std::string("property '") + key + "': " + name.dump() + " names no layer");
        }
        mask |= 1u << layer;
    }
    return mask;
}

} // namespace

// Ties each type name to a reader that takes a component and its JSON properties. The readers pass
// the component's present values as fallbacks, so a template needs to state only what differs.
void WorldComponentTypes::Register(Platform::Framework::ComponentFactory& factory)
{
    factory.Register<Camera>("Platform.Engine.Camera", [](Camera& c, const json& p) {
        c.SetOrthographicSize(P::ReadFloat(p, "orthographicSize", c.orthographicSize()));
        // A present rect replaces the whole rectangle, so all four values are required; an absent
        // one leaves it as it is.
        if (const json* r = find(p, "rect")) {
            if (!r->is_array() || r->size() != 4) {
                throw TemplateError("property 'rect' must be [x, y, width, height]");
            }
            c.SetRect(Rect{(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()});
        }
        c.SetDepth(P::ReadFloat(p, "depth", c.depth()));
        c.SetNearClipPlane(P::ReadFloat(p, "nearClipPlane", c.nearClipPlane()));
        c.SetFarClipPlane(P::ReadFloat(p, "farClipPlane", c.farClipPlane()));
    });
    factory.Register<Grid>("Platform.Engine.Grid", [](Grid& g, const json& p) {
        g.SetCellSize(readVector(p, "cellSize", g.cellSize()));
        g.SetCellGap(readVector(p, "cellGap", g.cellGap()));
    });
    factory.Register<Tilemap>("Platform.Engine.Tilemap", [](Tilemap& m, const json& p) {
        m.SetColor(readColor(p, "color", m.color()));
        readTiles(m, p);
    });
    factory.Register<TilemapRenderer>("Platform.Engine.TilemapRenderer", [](TilemapRenderer& r, const json& p) {
        r.SetSortingOrder(P::ReadInt(p, "sortingOrder", r.sortingOrder()));
    });
    factory.Register<Phys::Rigidbody2D>("Platform.Physics2D.Rigidbody2D", [](Phys::Rigidbody2D& b, const json& p) {
        b.SetBodyType(readBodyType(p, b.bodyType()));
        b.SetGravityScale(P::ReadFloat(p, "gravityScale", b.gravityScale()));
        b.SetFreezeRotation(P::ReadBool(p, "freezeRotation", b.freezeRotation()));
        b.SetDrag(P::ReadFloat(p, "drag", b.drag()));
    });
    factory.Register<Phys::BoxCollider2D>("Platform.Physics2D.BoxCollider2D",
                                          [](Phys::BoxCollider2D& c, const json& p) {
                                              readCollider(c, p);
                                              c.SetSize(readVector2(p, "size", c.size()));
                                          });
    factory.Register<Phys::CircleCollider2D>("Platform.Physics2D.CircleCollider2D",
                                             [](Phys::CircleCollider2D& c, const json& p) {
                                                 readCollider(c, p);
                                                 c.SetRadius(P::ReadFloat(p, "radius", c.radius()));
                                             });
    factory.Register<Phys::EdgeCollider2D>(
        "Platform.Physics2D.EdgeCollider2D", [](Phys::EdgeCollider2D& c, const json& p) {
            readCollider(c, p);
            if (const json* points = find(p, "points")) {
                if (!points->is_array()) {
                    throw TemplateError("property 'points' must be a list of [x, y]");
                }
                // The points are collected first and handed over in one call, so a bad point
                // throws before the collider's points change. A given list replaces them as a
                // whole.
                std::vector<Vector2> list;
                for (const auto& point : *points) {
                    // readVector2 looks a value up by key, but list entries have none, so each is
                    // wrapped, as in {"point": [1, 2]}. The key is therefore present each time and
                    // the {} fallback is never taken; an error names the property 'point'.
                    const json wrapped = {{"point", point}};
                    list.push_back(readVector2(wrapped, "point", {}));
                }
                c.SetPoints(std::move(list));
            }
        });
    factory.Register<Physics2DRaycaster>("Platform.UI.Physics2DRaycaster", [](Physics2DRaycaster& r, const json& p) {
        r.SetEventMask(readMask(p, "eventMask", r.eventMask()));
    });
}

} // namespace Platform::UI
