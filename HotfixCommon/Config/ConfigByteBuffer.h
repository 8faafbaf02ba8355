// The reader of the binary table files: compact integers, little-endian floats, UTF-8 strings and
// int lists, read in one forward pass over bytes already in memory, every read bounds-checked.
#pragma once

#include "HotfixCommon/Config/ConfigErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace cfg {

class ConfigByteBuffer
{
public:
    // Shares the bytes (no copy). A null pointer fails with MissingDataError. `sourceName` (the
    // file name) is only used in error messages.
    explicit ConfigByteBuffer(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string sourceName = {});
    // Takes the bytes over.
    explicit ConfigByteBuffer(std::vector<uint8_t> bytes, std::string sourceName = {});

    // Compact unsigned integer in any of its five forms (1 to 5 bytes, big-endian after the first).
    uint32_t ReadCompactUint();
    // The same bytes taken as two's complement (no zig-zag step).
    int32_t ReadInt() { return static_cast<int32_t>(ReadCompactUint()); }
    // A record count, string length or list length; negative when the top bit is set.
    int32_t ReadSize() { return static_cast<int32_t>(ReadCompactUint()); }
    // IEEE-754 binary32, little-endian; any bit pattern.
    float ReadFloat();
    // Length, then that many bytes of UTF-8; malformed sequences become U+FFFD. A length below 1
    // gives the empty string and reads nothing more.
    std::string ReadString();
    // Count, clamped by the bytes remaining (each element takes at least one byte), then the ints.
    std::vector<int32_t> ReadIntList();

    size_t Remaining() const { return m_End - m_Pos; }
    size_t Position() const { return m_Pos; }
    size_t Size() const { return m_End; }
    const std::string& SourceName() const { return m_SourceName; }

private:
    [[noreturn]] void throwPastEnd(const char* what, size_t width) const;

    std::shared_ptr<const std::vector<uint8_t>> m_Bytes;
    const uint8_t* m_Data = nullptr;
    size_t m_Pos = 0;
    size_t m_End = 0;
    std::string m_SourceName;
};

// UTF-8 to UTF-8 with every malformed sequence (overlong forms, surrogates, values above U+10FFFF,
// stray or missing continuation bytes) replaced by U+FFFD, one per maximal invalid subpart. A
// leading byte-order mark is kept.
std::string DecodeUtf8(const uint8_t* data, size_t size);

inline uint32_t ConfigByteBuffer::ReadCompactUint()
{
    if (m_Pos >= m_End) {
        throwPastEnd("compact integer", 1);
    }
    const uint8_t* p = m_Data + m_Pos;
    const uint32_t h = p[0];
    if (h < 0x80) {
        ++m_Pos;
        return h;
    }
    const size_t k = h < 0xC0 ? 2 : h < 0xE0 ? 3 : h < 0xF0 ? 4 : 5;
    if (m_End - m_Pos < k) {
        throwPastEnd("compact integer", k);
    }
    uint32_t value;
    switch (k) {
    case 2:
        value = ((h & 0x3Fu) << 8) | p[1];
        break;
    case 3:
        value = ((h & 0x1Fu) << 16) | (uint32_t{p[1]} << 8) | p[2];
        break;
    case 4:
        value = ((h & 0x0Fu) << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        break;
    default:
        // The low four bits of the first byte carry nothing in the five-byte form.
        value = (uint32_t{p[1]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 8) | p[4];
        break;
    }
    m_Pos += k;
    return value;
}

inline float ConfigByteBuffer::ReadFloat()
{
    if (m_End - m_Pos < 4) {
        throwPastEnd("float", 4);
    }
    const uint8_t* p = m_Data + m_Pos;
    const uint32_t bits = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    m_Pos += 4;
    return value;
}

} // namespace cfg
