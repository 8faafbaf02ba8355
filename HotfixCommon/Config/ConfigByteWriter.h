// The writing side of the table file format, the exact mirror of ConfigByteBuffer. The game never
// writes table files; tablegen, the benchmark and the tests do, through this one class.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cfg {

class ConfigByteWriter
{
public:
    // Always the shortest of the five forms.
    void WriteCompactUint(uint32_t value);
    // Two's complement bits as a compact integer: every negative value takes five bytes.
    void WriteInt(int32_t value) { WriteCompactUint(static_cast<uint32_t>(value)); }
    void WriteSize(int32_t count) { WriteCompactUint(static_cast<uint32_t>(count)); }
    void WriteFloat(float value);
    // The bytes are written as given (the caller passes UTF-8).
    void WriteString(std::string_view text);
    void WriteIntList(const std::vector<int32_t>& list);
    void WriteBytes(const uint8_t* data, size_t size);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_Bytes); }
    void Reserve(size_t size) { m_Bytes.reserve(size); }

private:
    std::vector<uint8_t> m_Bytes;
};

} // namespace cfg
