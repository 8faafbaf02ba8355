// Writing the configuration version list.
#include "Tools/TableTools/ConfigVersionList.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <sstream>

namespace TableTools {

std::string ConfigFileEntry::PackagedName() const
{
    return NameWithoutExtension + "." + std::to_string(HashCode) + Extension;
}

int32_t Crc32Signed(const std::vector<uint8_t>& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

std::string SizeInKilobytes(uint64_t bytes)
{
    return std::to_string((bytes + 1023) / 1024);
}

std::string WriteConfigVersionXml(const std::string& version, const std::vector<ConfigFileEntry>& entries)
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("Root");
    root.append_attribute("version") = version.c_str();
    for (const auto& entry : entries) {
        auto node = root.append_child("fileversion");
        node.append_attribute("name") = entry.Name().c_str();
        node.append_attribute("file") = entry.Name().c_str();
        node.append_attribute("hashCode") = std::to_string(entry.HashCode).c_str();
        node.append_attribute("size") = SizeInKilobytes(entry.SizeBytes).c_str();
        node.append_attribute("nameWithoutExtension") = entry.NameWithoutExtension.c_str();
        node.append_attribute("extension") = entry.Extension.c_str();
    }
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace TableTools
