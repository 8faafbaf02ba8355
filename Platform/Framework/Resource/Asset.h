// Loaded assets: what the resource manager hands out. Every asset has its logical name
// ("Assets/Zarn/AssetsHotfix/BaseAssets/GF/Customs.prefab"); kinds add their content.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Framework {

class Asset : public Platform::Core::RefObject
{
public:
    explicit Asset(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    std::string ToString() const override { return m_Name; }

private:
    std::string m_Name;
};

class TextAsset : public Asset
{
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_Text(std::move(text)) {}
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

class BytesAsset : public Asset
{
public:
    BytesAsset(std::string name, std::vector<uint8_t> bytes) : Asset(std::move(name)), m_Bytes(std::move(bytes)) {}
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

} // namespace Platform::Framework
