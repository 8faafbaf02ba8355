// The framework's data-node tree: named nodes holding one value each, reached by paths such as
// "Player.Name" or "Player/Name".
#pragma once

#include "Platform/Core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Framework {

class DataNode
{
public:
    explicit DataNode(std::string name, DataNode* parent = nullptr) : m_Name(std::move(name)), m_Parent(parent) {}

    const std::string& Name() const { return m_Name; }
    // "Player.Name"; the root's full name is empty.
    std::string FullName() const;
    DataNode* Parent() const { return m_Parent; }

    const Platform::Core::Object& GetData() const { return m_Data; }
    void SetData(Platform::Core::Object data) { m_Data = std::move(data); }

    size_t ChildCount() const { return m_Children.size(); }
    DataNode* GetChild(std::string_view name) const;
    DataNode* GetOrAddChild(std::string_view name);
    bool RemoveChild(std::string_view name);
    void Clear();

private:
    std::string m_Name;
    DataNode* m_Parent;
    Platform::Core::Object m_Data;
    std::vector<std::unique_ptr<DataNode>> m_Children;
};

class DataNodeManager
{
public:
    DataNodeManager() : m_Root("<Root>") {}

    DataNode& Root() { return m_Root; }
    // Null when a segment is missing; the empty path is the root.
    DataNode* GetNode(std::string_view path);
    DataNode& GetOrAddNode(std::string_view path);
    bool RemoveNode(std::string_view path);
    Platform::Core::Object GetData(std::string_view path);
    void SetData(std::string_view path, Platform::Core::Object data);
    void Clear() { m_Root.Clear(); }

    // Splits on '.', '/' and '\'; empty segments are dropped.
    static std::vector<std::string> SplitPath(std::string_view path);

private:
    DataNode m_Root;
};

} // namespace Platform::Framework
