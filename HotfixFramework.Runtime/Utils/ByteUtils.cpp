// Byte helpers.
#include "HotfixFramework.Runtime/Utils/ByteUtils.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace HotfixFramework::Runtime {

namespace {

// The offset is compared first so that size - offset can't wrap below zero, and subtracting rather
// than adding offset and count keeps a huge count from overflowing. An empty range at the very end
// fits: size 4, offset 4, count 0 passes, while offset 3 with count 2 throws because only 1 byte
// is left.
void requireRange(size_t size, size_t offset, size_t count)
{
    if (offset > size || count > size - offset) {
        throw std::out_of_range("ByteUtils: " + std::to_string(count) + " bytes at " + std::to_string(offset) +
                                " do not fit an array of " + std::to_string(size));
    }
}

// The range is checked before the first store, so a throw leaves the array as it was. The array
// never grows: callers must size it beforehand.
void writeBytes(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, size_t count, bool bigEndian)
{
    requireRange(bytes.size(), offset, count);
    for (size_t i = 0; i < count; ++i) {
        uint8_t b = static_cast<uint8_t>(value >> (8 * i));
        // The loop runs from the least significant byte, and the byte order only decides where
        // that byte lands. 0x01020304 at offset 0 becomes 04 03 02 01 in little-endian order; in
        // big-endian order 04 goes to index 3, giving 01 02 03 04.
        bytes[bigEndian ? offset + count - 1 - i : offset + i] = b;
    }
}

uint32_t readBytes(const std::vector<uint8_t>& bytes, size_t offset, bool bigEndian)
{
    requireRange(bytes.size(), offset, 4);
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Without the widening, the byte would promote to a signed int, and 0x80 or more shifted
        // by 24 would reach the sign bit.
        value |= uint32_t(bytes[bigEndian ? offset + 3 - i : offset + i]) << (8 * i);
    }
    return value;
}

} // namespace

std::string ByteUtils::ToHex(uint8_t b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
}

std::string ByteUtils::ToHex(const std::vector<uint8_t>& bytes)
{
    return ToHex(bytes, 0, bytes.size());
}

std::string ByteUtils::ToHex(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    requireRange(bytes.size(), offset, count);
    std::string text;
    text.reserve(count * 2);
    for (size_t i = offset; i < offset + count; ++i) {
        text += ToHex(bytes[i]);
    }
    return text;
}

std::string ByteUtils::ToHex(const std::vector<uint8_t>& bytes, std::string_view format)
{
    // An empty format acts as "D" with width 0, which means no padding.
    char kind = format.empty() ? 'D' : format.front();
    int width = 0;
    bool valid = kind == 'X' || kind == 'x' || kind == 'D' || kind == 'd';
    if (valid && format.size() > 1) {
        auto digits = format.substr(1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
        // All that follows the letter must be read as the width: "X2" gives 2, "X2z" stops early
        // and is refused, and "X100" exceeds 99. from_chars accepts a minus sign, hence the test
        // against 0.
        valid = ec == std::errc() && end == digits.data() + digits.size() && width >= 0 && width <= 99;
    }
    if (!valid) {
        throw std::invalid_argument("ByteUtils::ToHex: '" + std::string(format) + "' is not a byte format");
    }
    std::string text;
    for (uint8_t byte : bytes) {
        unsigned b = byte;
        switch (kind) {
        case 'X':
            // Texts are joined without a gap: bytes 10 and 255 give "0AFF" with "X2" but "AFF"
            // with "X", where the borders between bytes are lost.
            text += fmt::format("{:0{}X}", b, width);
            break;
        case 'x':
            text += fmt::format("{:0{}x}", b, width);
            break;
        default:
            text += fmt::format("{:0{}d}", b, width);
            break;
        }
    }
    return text;
}

std::string ByteUtils::Utf8ToStr(const std::vector<uint8_t>& bytes)
{
    // The bytes are copied as they are: nothing checks that they form valid UTF-8, and a zero byte
    // doesn't end the text.
    return std::string(bytes.begin(), bytes.end());
}

std::string ByteUtils::Utf8ToStr(const std::vector<uint8_t>& bytes, size_t index, size_t count)
{
    requireRange(bytes.size(), index, count);
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(index),
                       bytes.begin() + static_cast<std::ptrdiff_t>(index + count));
}

void ByteUtils::WriteTo(std::vector<uint8_t>& bytes, size_t offset, uint32_t num)
{
    writeBytes(bytes, offset, num, 4, false);
}
void ByteUtils::WriteTo(std::vector<uint8_t>& bytes, size_t offset, uint16_t num)
{
    writeBytes(bytes, offset, num, 2, false);
}
void ByteUtils::WriteTo(std::vector<uint8_t>& bytes, size_t offset, int16_t num)
{
    // The negative value goes through its 16-bit pattern: -2 is 0xFFFE and is stored as FE FF.
    writeBytes(bytes, offset, static_cast<uint16_t>(num), 2, false);
}
void ByteUtils::WriteTo(std::vector<uint8_t>& bytes, size_t offset, uint8_t num)
{
    writeBytes(bytes, offset, num, 1, false);
}
void ByteUtils::WriteToLittleEndian(std::vector<uint8_t>& bytes, size_t offset, int32_t num)
{
    writeBytes(bytes, offset, static_cast<uint32_t>(num), 4, false);
}
void ByteUtils::WriteToJava(std::vector<uint8_t>& bytes, size_t offset, int32_t num)
{
    writeBytes(bytes, offset, static_cast<uint32_t>(num), 4, true);
}
int32_t ByteUtils::ReadToLittleEndian(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The cast restores the sign that the unsigned assembly left out: FF FF FF FF reads as -1.
    return static_cast<int32_t>(readBytes(bytes, offset, false));
}
int32_t ByteUtils::ReadToJava(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int32_t>(readBytes(bytes, offset, true));
}

} // namespace HotfixFramework::Runtime
