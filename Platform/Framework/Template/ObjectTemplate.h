// An object template (prefab): a tree of named objects with their active flag, transform or
// UI rectangle, and components with their properties, read from a JSON file. Instantiate builds
// the objects; every component is added and filled before any of them wakes up.
//
// File shape (every key but "name" optional):
// { "name": "Customs", "active": true, "tag": "Untagged", "layer": 0,
//   "position": [x, y, z], "scale": [x, y, z], "angle": degrees,
//   "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//             "anchoredPosition": [x, y], "sizeDelta": [w, h] },
//   "components": [ { "type": "Platform.Framework.BaseComponent", "properties": { ... } } ],
//   "children": [ ...objects... ] }
// Keys of the root that are not listed here are kept as they are (form layouts keep their bind
// list there).
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Framework/Resource/Asset.h"
#include "Platform/Framework/Template/ComponentFactory.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {

struct TemplateRect
{
    Platform::Engine::Vector2 AnchorMin{0.5f, 0.5f};
    Platform::Engine::Vector2 AnchorMax{0.5f, 0.5f};
    Platform::Engine::Vector2 Pivot{0.5f, 0.5f};
    Platform::Engine::Vector2 AnchoredPosition{0.0f, 0.0f};
    Platform::Engine::Vector2 SizeDelta{100.0f, 100.0f};
};

struct TemplateComponent
{
    std::string Type;
    nlohmann::json Properties;
};

struct TemplateNode
{
    std::string Name;
    bool Active = true;
    std::string Tag = "Untagged";
    int Layer = 0;
    Platform::Engine::Vector3 Position{0.0f, 0.0f, 0.0f};
    Platform::Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
    float Angle = 0.0f;
    std::optional<TemplateRect> Rect;
    std::vector<TemplateComponent> Components;
    std::vector<TemplateNode> Children;
};

class ObjectTemplate : public Asset
{
public:
    ObjectTemplate(std::string name, std::string sourceFile, TemplateNode root, nlohmann::json extra);

    // Reads a template; `sourceFile` names it in errors. Component types are checked against
    // `factory`, so an unknown type fails here, naming the type, the file and the object.
    static std::shared_ptr<ObjectTemplate> Parse(const std::string& assetName, const std::string& jsonText,
                                                 const std::string& sourceFile,
                                                 const ComponentFactory& factory = ComponentFactory::Instance());

    const TemplateNode& Root() const { return m_Root; }
    const std::string& SourceFile() const { return m_SourceFile; }
    // The root's other keys.
    const nlohmann::json& Extra() const { return m_Extra; }
    size_t ObjectCount() const;

    // Builds the objects under `parent` (a root of the active scene when null) and returns the
    // new root. Throws TemplateError (and leaves nothing behind) when a component cannot be made.
    std::shared_ptr<Platform::Engine::GameObject> Instantiate(
        const std::shared_ptr<Platform::Engine::GameObject>& parent = nullptr,
        const ComponentFactory& factory = ComponentFactory::Instance()) const;

private:
    std::string m_SourceFile;
    TemplateNode m_Root;
    nlohmann::json m_Extra;
};

} // namespace Platform::Framework
