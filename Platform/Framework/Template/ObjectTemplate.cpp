// Object templates: reading the JSON tree and building objects from it.
#include "Platform/Framework/Template/ObjectTemplate.h"

#include "Platform/Core/JsonText.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Transform.h"

namespace Platform::Framework {

namespace {

using nlohmann::json;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// Turns JSON text into a tree of nodes and builds game objects from that tree. Parse() has
// readNode() check and convert the whole tree before an object exists. Instantiate() then walks it
// through build() and fill(), which call each other once per level; the tree is not changed, so it
// can be built from repeatedly. Component properties stay JSON until that point, so a wrong value
// in them shows up only when building. Failed checks of a node go through fail(), which puts the
// file and object in front of the message.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw TemplateError(where + ": " + what);
}

Vector2 readVector2(const json& v, const std::string& where, const char* key)
{
    // The shape is checked before get<float>(), which on a wrong kind would throw the JSON
    // library's own exception, without the key or the object.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fail(where, std::string("'") + key + "' must be [x, y]");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

Vector3 readVector3(const json& v, const std::string& where, const char* key)
{
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) {
        fail(where, std::string("'") + key + "' must be [x, y] or [x, y, z]");
    }
    for (const auto& e : v) {
        if (!e.is_number()) {
            fail(where, std::string("'") + key + "' must hold numbers");
        }
    }
    // Two numbers leave z at 0: [4, 5] reads as (4, 5, 0).
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

TemplateNode readNode(const json& j, const std::string& file, const std::string& parentPath,
                      const ComponentFactory& factory, json* extra)
{
    if (!j.is_object()) {
        fail(file + ": object under '" + parentPath + "'", "must be a JSON object");
    }
    TemplateNode node;
    auto nameIt = j.find("name");
    // The name is read ahead of the loop because the path in the later messages is made from it.
    // Until it is known, only the parent can be named.
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        fail(file + ": object under '" + parentPath + "'", "needs a non-empty \"name\"");
    }
    node.Name = nameIt->get<std::string>();
    // A node "Button" under "Menu" gets "Menu/Button". The root has an empty parent path, so its
    // path is its name without a leading slash.
    const std::string path = parentPath.empty() ? node.Name : parentPath + "/" + node.Name;
    const std::string where = file + ": object '" + path + "'";

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "name") {
            continue;
        } else if (key == "active") {
            if (!v.is_boolean()) {
                fail(where, "\"active\" must be true or false");
            }
            node.Active = v.get<bool>();
        } else if (key == "tag") {
            if (!v.is_string()) {
                fail(where, "\"tag\" must be a text");
            }
            node.Tag = v.get<std::string>();
        } else if (key == "layer") {
            // The integer test has to come first, since get<int>() on a text would throw a JSON
            // exception instead of giving this message. Both 0 and 31 are accepted.
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) {
                fail(where, "\"layer\" must be an integer from 0 to 31");
            }
            node.Layer = v.get<int>();
        } else if (key == "position") {
            node.Position = readVector3(v, where, "position");
        } else if (key == "scale") {
            node.Scale = readVector3(v, where, "scale");
        } else if (key == "angle") {
            if (!v.is_number()) {
                fail(where, "\"angle\" must be a number");
            }
            node.Angle = v.get<float>();
        } else if (key == "rect") {
            if (!v.is_object()) {
                fail(where, "\"rect\" must be an object");
            }
            // Keys left out keep the defaults of TemplateRect. Even an empty "rect" object sets
            // node.Rect, which is what makes build() ask for a rect transform.
            TemplateRect r;
            for (auto rt = v.begin(); rt != v.end(); ++rt) {
                const std::string& rk = rt.key();
                if (rk == "anchorMin") {
                    r.AnchorMin = readVector2(rt.value(), where, "anchorMin");
                } else if (rk == "anchorMax") {
                    r.AnchorMax = readVector2(rt.value(), where, "anchorMax");
                } else if (rk == "pivot") {
                    r.Pivot = readVector2(rt.value(), where, "pivot");
                } else if (rk == "anchoredPosition") {
                    r.AnchoredPosition = readVector2(rt.value(), where, "anchoredPosition");
                } else if (rk == "sizeDelta") {
                    r.SizeDelta = readVector2(rt.value(), where, "sizeDelta");
                } else {
                    fail(where, "unknown rect key \"" + rk + "\"");
                }
            }
            node.Rect = r;
        } else if (key == "components") {
            if (!v.is_array()) {
                fail(where, "\"components\" must be a list");
            }
            for (const auto& c : v) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    fail(where, "every component needs a \"type\" text");
                }
                std::string type = c["type"].get<std::string>();
                // Checking here makes a wrong type name fail at parsing. Create() checks again, as
                // Instantiate() can be given a different factory.
                if (!factory.Has(type)) {
                    fail(where, "unknown component type '" + type + "'");
                }
                // Missing "properties" become an empty object, which Create() accepts for types
                // without a reader.
                node.Components.push_back(TemplateComponent{type, c.value("properties", json::object())});
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                fail(where, "\"children\" must be a list");
            }
            for (const auto& child : v) {
                // Children get no place for extra keys, so an unknown key on a child is an error,
                // while on the root it is kept.
                node.Children.push_back(readNode(child, file, path, factory, nullptr));
            }
        } else if (extra) {
            (*extra)[key] = v;
        } else {
            fail(where, "unknown key \"" + key + "\"");
        }
    }
    return node;
}

size_t countNodes(const TemplateNode& node)
{
    size_t n = 1;
    for (const auto& c : node.Children) {
        n += countNodes(c);
    }
    return n;
}

// Declared ahead because build() calls fill(), which calls build() again for the children.
void fill(Platform::Engine::GameObject& object, const TemplateNode& node, const std::string& file,
          const std::string& path, const ComponentFactory& factory);

// Builds `node` under `parent` with every component filled; activity is applied afterwards.
std::shared_ptr<Platform::Engine::GameObject> build(const TemplateNode& node,
                                                    const std::shared_ptr<Platform::Engine::GameObject>& parent,
                                                    const std::string& file, const std::string& parentPath,
                                                    const ComponentFactory& factory)
{
    using namespace Platform::Engine;
    const std::string path = parentPath.empty() ? node.Name : parentPath + "/" + node.Name;
    // fill() casts the transform after the same test of node.Rect, so the kind chosen here and
    // that cast must change together.
    auto go = GameObject::Create(node.Name, parent, node.Rect ? TransformKind::Rect : TransformKind::Plain);
    // Built inactive: no component wakes up before all of them have their properties.
    go->SetActive(false);
    try {
        fill(*go, node, file, path, factory);
    } catch (...) {
        // Nothing half-built stays in the scene.
        GameObject::DestroyImmediate(go);
        // An error deep in the tree passes through the build() of each object above it. Each
        // removes its own object and throws on, so the caller gets the first exception unchanged.
        throw;
    }
    return go;
}

void fill(Platform::Engine::GameObject& object, const TemplateNode& node, const std::string& file,
          const std::string& path, const ComponentFactory& factory)
{
    using namespace Platform::Engine;
    // The children's build() takes its parent as a shared pointer. This call needs an object
    // already owned by one, as the object made in build() is.
    auto go = std::static_pointer_cast<GameObject>(object.shared_from_this());
    go->SetTag(node.Tag);
    go->SetLayer(node.Layer);
    auto t = go->transform();
    if (node.Rect) {
        auto rt = std::static_pointer_cast<RectTransform>(t);
        rt->SetAnchorMin(node.Rect->AnchorMin);
        rt->SetAnchorMax(node.Rect->AnchorMax);
        rt->SetPivot(node.Rect->Pivot);
        rt->SetAnchoredPosition(node.Rect->AnchoredPosition);
        rt->SetSizeDelta(node.Rect->SizeDelta);
    } else {
        // "position" counts only for a node without "rect"; with one, the anchors, anchored
        // position and size delta are used instead.
        t->SetLocalPosition(node.Position);
    }
    t->SetLocalScale(node.Scale);
    t->SetLocalAngle(node.Angle);
    for (const auto& c : node.Components) {
        factory.Create(*go, c.Type, c.Properties, file + ": object '" + path + "'");
    }
    for (const auto& child : node.Children) {
        auto built = build(child, go, file, path, factory);
        // A child gets its own flag once everything below it is built, while this object is still
        // inactive.
        built->SetActive(child.Active);
    }
}

} // namespace

ObjectTemplate::ObjectTemplate(std::string name, std::string sourceFile, TemplateNode root, nlohmann::json extra)
    : Asset(std::move(name)), m_SourceFile(std::move(sourceFile)), m_Root(std::move(root)), m_Extra(std::move(extra))
{
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const std::string& assetName, const std::string& jsonText,
                                                      const std::string& sourceFile, const ComponentFactory& factory)
{
    json doc;
    try {
        // readNode(), countNodes() and build() recurse once per level of children, so stack use
        // grows with the nesting, for which the parser is handed a limit.
        doc = Core::JsonText::Parse<json>(jsonText, Core::JsonText::MaxTemplateNesting);
    } catch (const json::parse_error& e) {
        throw TemplateError(sourceFile + ": not valid JSON: " + e.what());
    }
    json extra = json::object();
    TemplateNode root = readNode(doc, sourceFile, "", factory, &extra);
    return std::make_shared<ObjectTemplate>(assetName, sourceFile, std::move(root), std::move(extra));
}

size_t ObjectTemplate::ObjectCount() const
{
    return countNodes(m_Root);
}

std::shared_ptr<Platform::Engine::GameObject> ObjectTemplate::Instantiate(
    const std::shared_ptr<Platform::Engine::GameObject>& parent, const ComponentFactory& factory) const
{
    auto root = build(m_Root, parent, m_SourceFile, "", factory);
    // The root has been inactive since build() created it. Its flag comes last, when the whole
    // tree has its properties.
    root->SetActive(m_Root.Active);
    return root;
}

} // namespace Platform::Framework
