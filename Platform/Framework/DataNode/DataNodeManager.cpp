// Data-node tree.
#include "Platform/Framework/DataNode/DataNodeManager.h"

#include <algorithm>

namespace Platform::Framework {

std::string DataNode::FullName() const
{
    if (!m_Parent) {
        return {};
    }
    // Climbs to the root, which is known by its null parent and adds no name: for Name under
    // Player the parent gives "Player", and the result is "Player.Name".
    std::string parent = m_Parent->FullName();
    return parent.empty() ? m_Name : parent + "." + m_Name;
}

DataNode* DataNode::GetChild(std::string_view name) const
{
    for (const auto& c : m_Children) {
        if (c->m_Name == name) {
            return c.get();
        }
    }
    return nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name)
{
    if (DataNode* c = GetChild(name)) {
        return c;
    }
    // Children are held by unique_ptr, so node pointers given out earlier stay valid when the
    // vector grows.
    m_Children.push_back(std::make_unique<DataNode>(std::string(name), this));
    return m_Children.back().get();
}

bool DataNode::RemoveChild(std::string_view name)
{
    auto it = std::find_if(m_Children.begin(), m_Children.end(), [&](const auto& c) { return c->m_Name == name; });
    if (it == m_Children.end()) {
        return false;
    }
    // Destroys the child with its whole subtree; pointers to those nodes dangle afterwards.
    m_Children.erase(it);
    return true;
}

// The node keeps its name and its place under the parent; only its value and its descendants go.
void DataNode::Clear()
{
    m_Data = Platform::Core::Object();
    m_Children.clear();
}

std::vector<std::string> DataNodeManager::SplitPath(std::string_view path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '.' || c == '/' || c == '\\') {
            // Skips the empty piece that a leading or doubled separator makes: "/Player//Name"
            // gives Player and Name.
            if (!current.empty()) {
                parts.push_back(std::move(current));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // segment.
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(std::move(current));
    }
    return parts;
}

DataNode* DataNodeManager::GetNode(std::string_view path)
{
    DataNode* node = &m_Root;
    for (const auto& part : SplitPath(path)) {
        node = node->GetChild(part);
        if (!node) {
            return nullptr;
        }
    }
    return node;
}

DataNode& DataNodeManager::GetOrAddNode(std::string_view path)
{
    DataNode* node = &m_Root;
    for (const auto& part : SplitPath(path)) {
        // Missing nodes are created on the way down, without data. An empty path adds nothing and
        // yields the root.
        node = node->GetOrAddChild(part);
    }
    return *node;
}

bool DataNodeManager::RemoveNode(std::string_view path)
{
    auto parts = SplitPath(path);
    // The root itself cannot be removed.
    if (parts.empty()) {
        return false;
    }
    DataNode* node = &m_Root;
    // Stops one segment early, at the parent of the node to remove: for "A.B.C" it walks to B, and
    // C is then removed from B.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        node = node->GetChild(parts[i]);
        if (!node) {
            return false;
        }
    }
    return node->RemoveChild(parts.back());
}

Platform::Core::Object DataNodeManager::GetData(std::string_view path)
{
    DataNode* node = GetNode(path);
    // A missing node and a node without data give the same empty object; GetNode tells them apart.
    return node ? node->GetData() : Platform::Core::Object();
}

void DataNodeManager::SetData(std::string_view path, Platform::Core::Object data)
{
    GetOrAddNode(path).SetData(std::move(data));
}

} // namespace Platform::Framework
