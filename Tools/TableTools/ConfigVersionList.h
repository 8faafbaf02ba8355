// The configuration version list "ConfigVersion.xml": one "fileversion" entry per table file with
// its name, listed file, CRC-32 (signed decimal), size in kilobytes and the name split at the dot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TableTools {

struct ConfigFileEntry
{
    std::string NameWithoutExtension; // tbitem
    std::string Extension = ".bytes";
    int32_t HashCode = 0; // CRC-32 of the file's bytes taken as signed
    uint64_t SizeBytes = 0;

    std::string Name() const { return NameWithoutExtension + Extension; }
    // The stored name of the packaged copy: tbitem.-1234567.bytes.
    std::string PackagedName() const;
};

// CRC-32 (the zlib polynomial) of the bytes, as the signed 32-bit number the list stores.
int32_t Crc32Signed(const std::vector<uint8_t>& bytes);

// Size text of the list: kilobytes, rounded up so that no non-empty file shows 0.
std::string SizeInKilobytes(uint64_t bytes);

// The XML text: a "Root" element whose first attribute is the version, then the entries in order.
std::string WriteConfigVersionXml(const std::string& version, const std::vector<ConfigFileEntry>& entries);

} // namespace TableTools
