// The entries of the assembly version list: one compressed module file (`AssemblyInfo`), one
// slice of the merged metadata file (`AssemblyFileData`), and the list comparer.
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Main::Runtime {

class AssemblyInfo : public Platform::Core::RefObject
{
public:
    AssemblyInfo() = default;
    AssemblyInfo(std::string name, std::string pathRoot, std::string groupName, int32_t hashCode, int64_t length,
                 int32_t compressedHashCode, int64_t compressedLength)
        : Name(std::move(name)), PathRoot(std::move(pathRoot)), GroupName(std::move(groupName)), HashCode(hashCode),
          Length(length), CompressedHashCode(compressedHashCode), CompressedLength(compressedLength)
    {
    }

    std::string Name;
    std::string PathRoot;
    std::string GroupName;
    int32_t HashCode = 0;
    // Bytes of the module once decompressed; also the cap on its decompression.
    int64_t Length = 0;
    // CRC-32 (signed) of the compressed file as stored.
    int32_t CompressedHashCode = 0;
    // Bytes of the compressed file.
    int64_t CompressedLength = 0;
    bool IsLoadReadOnly = true;
    int32_t RetryCount = 0;
    // Lower-case hexadecimal SHA-256 of the compressed file, as the signed list gives it.
    std::string Sha256;
};

struct AssemblyFileData
{
    std::string Name;
    // First and last byte of the slice in the decompressed merged file, both included.
    int64_t StartPosition = 0;
    int64_t EndPosition = 0;

    // A line feed, 21 hyphen-minus characters, a line feed.
    static std::string GetSeparator() { return "\n---------------------\n"; }
    static std::string GetMergedFileName() { return "Merged.dll"; }
};

// List equality: both present, the same name and the same hash.
struct AssembliesComparer
{
    bool Equals(const std::shared_ptr<AssemblyInfo>& x, const std::shared_ptr<AssemblyInfo>& y) const
    {
        return x && y && x->Name == y->Name && x->HashCode == y->HashCode;
    }
    size_t GetHashCode(const std::shared_ptr<AssemblyInfo>& x) const { return std::hash<const void*>()(x.get()); }
};

} // namespace Main::Runtime
