// File CRC-32 through zlib, read in pieces.
#include "Platform/Framework/Resource/FileCrc32.h"

#include <zlib.h>

#include <fstream>
#include <vector>

namespace Platform::Framework {

// Computes zlib CRC-32 values piece by piece, so a file of any length needs one 64 KiB buffer.
// CheckFileLengthAndCrc32 builds on FileCrc32 and turns a mismatch into a message, with an empty
// string for a match.
std::optional<FileCrc32Result> FileCrc32(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    int64_t length = 0;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        if (got > 0) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(got));
            length += got;
        }
    }
    // Reaching the end sets the eof and fail bits too, so only bad tells a read error.
    if (in.bad()) {
        return std::nullopt;
    }
    // Narrowed to 32 bits before the sign is applied, as uLong may be wider: 0xFFFFFFFF becomes
    // -1.
    return FileCrc32Result{static_cast<int32_t>(static_cast<uint32_t>(crc)), length};
}

int32_t Crc32Signed(const void* data, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = static_cast<const Bytef*>(data);
    // zlib takes at most 4 GiB a call.
    while (size > 0) {
        const size_t piece = size > (size_t{1} << 30) ? (size_t{1} << 30) : size;
        crc = crc32(crc, bytes, static_cast<uInt>(piece));
        bytes += piece;
        size -= piece;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

std::string CheckFileLengthAndCrc32(const std::filesystem::path& file, int64_t length, int32_t crc32)
{
    auto got = FileCrc32(file);
    if (!got) {
        return "cannot read " + file.string();
    }
    // A negative length skips this test; the CRC is compared regardless.
    if (length >= 0 && got->Length != length) {
        return file.string() + " has " + std::to_string(got->Length) + " bytes, the list says " +
               std::to_string(length);
    }
    if (got->Crc32 != crc32) {
        return file.string() + " has CRC-32 " + std::to_string(got->Crc32) + ", the list says " + std::to_string(crc32);
    }
    return {};
}

} // namespace Platform::Framework
