// EntityData: the record that travels with a shown entity as its user data (id, type, asset,
// group, where it stands). A plain record, not pooled.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Geometry.h"

#include <cstdint>
#include <string>

namespace HotfixFramework::Runtime {

// A rotation as four floats (x, y, z, w); the engine's 2D transforms keep no quaternion.
struct EntityQuaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class EntityData : public Platform::Core::RefObject
{
public:
    EntityData(int32_t entityId, int32_t typeId, std::string groupName, std::string assetName)
        : m_Id(entityId), m_TypeId(typeId), m_AssetName(std::move(assetName)), m_GroupName(std::move(groupName))
    {
    }

    int32_t Id() const { return m_Id; }
    int32_t TypeId() const { return m_TypeId; }
    const std::string& AssetName() const { return m_AssetName; }
    void SetAssetName(std::string name) { m_AssetName = std::move(name); }
    const std::string& GroupName() const { return m_GroupName; }
    void SetGroupName(std::string name) { m_GroupName = std::move(name); }
    const Platform::Engine::Vector3& Position() const { return m_Position; }
    void SetPosition(Platform::Engine::Vector3 position) { m_Position = position; }
    const EntityQuaternion& Rotation() const { return m_Rotation; }
    void SetRotation(EntityQuaternion rotation) { m_Rotation = rotation; }

    bool IsOwner = false;

private:
    int32_t m_Id;
    int32_t m_TypeId;
    std::string m_AssetName;
    std::string m_GroupName;
    Platform::Engine::Vector3 m_Position{};
    // Zero values, as the record starts (not the identity rotation).
    EntityQuaternion m_Rotation{};
};

} // namespace HotfixFramework::Runtime
