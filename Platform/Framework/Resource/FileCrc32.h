// The CRC-32 (zlib's) of a file or of bytes, as the version lists write it: a signed 32-bit
// number. One place for the check every downloaded or listed file goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Framework {

struct FileCrc32Result
{
    int32_t Crc32 = 0;
    // Bytes read: the file's length.
    int64_t Length = 0;
};

// The CRC-32 and length of a whole file; none when it cannot be opened or read.
std::optional<FileCrc32Result> FileCrc32(const std::filesystem::path& file);
int32_t Crc32Signed(const void* data, size_t size);

// Why `file` is not the file of `length` bytes (-1: any) and CRC-32 `crc32`, or empty.
std::string CheckFileLengthAndCrc32(const std::filesystem::path& file, int64_t length, int32_t crc32);

} // namespace Platform::Framework
