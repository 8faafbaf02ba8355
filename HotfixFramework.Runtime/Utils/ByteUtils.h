// Hex texts, text decoding and integers in byte arrays (little-endian, and the big-endian order
// Java peers use). Offsets outside the array throw std::out_of_range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixFramework::Runtime {

class ByteUtils
{
public:
    // Upper-case pairs ("0AFF").
    static std::string ToHex(uint8_t b);
    static std::string ToHex(const std::vector<uint8_t>& bytes);
    static std::string ToHex(const std::vector<uint8_t>& bytes, size_t offset, size_t count);
    // Every byte written with a numeric format: "X"/"x" with an optional digit count (hexadecimal,
    // upper or lower case, zero-padded), "D" or "d" with an optional count (decimal), or the empty
    // text (plain decimal). Another format throws std::invalid_argument naming it.
    static std::string ToHex(const std::vector<uint8_t>& bytes, std::string_view format);

    // The platform's text encoding is UTF-8: both decode the same way.
    static std::string ToStr(const std::vector<uint8_t>& bytes) { return Utf8ToStr(bytes); }
    static std::string ToStr(const std::vector<uint8_t>& bytes, size_t index, size_t count)
    {
        return Utf8ToStr(bytes, index, count);
    }
    static std::string Utf8ToStr(const std::vector<uint8_t>& bytes);
    static std::string Utf8ToStr(const std::vector<uint8_t>& bytes, size_t index, size_t count);

    // Least significant byte first.
    static void WriteTo(std::vector<uint8_t>& bytes, size_t offset, uint32_t num);
    static void WriteTo(std::vector<uint8_t>& bytes, size_t offset, uint16_t num);
    static void WriteTo(std::vector<uint8_t>& bytes, size_t offset, int16_t num);
    static void WriteTo(std::vector<uint8_t>& bytes, size_t offset, uint8_t num);
    static void WriteToLittleEndian(std::vector<uint8_t>& bytes, size_t offset, int32_t num);
    // Most significant byte first.
    static void WriteToJava(std::vector<uint8_t>& bytes, size_t offset, int32_t num);
    static int32_t ReadToLittleEndian(const std::vector<uint8_t>& bytes, size_t offset);
    static int32_t ReadToJava(const std::vector<uint8_t>& bytes, size_t offset);
};

} // namespace HotfixFramework::Runtime
