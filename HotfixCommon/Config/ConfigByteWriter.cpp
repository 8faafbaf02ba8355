// The writing side of the table file format.
#include "HotfixCommon/Config/ConfigByteWriter.h"

#include <cstring>
#include <stdexcept>

namespace cfg {

// Appends values to a growing byte vector in the layout ConfigByteBuffer reads back. Strings and
// lists put a compact count first, and that count goes through the same integer encoding as plain
// ints. Nothing marks a field's type, so the order of calls is the format.
void ConfigByteWriter::WriteCompactUint(uint32_t v)
{
    if (v < 0x80u) {
        m_Bytes.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x4000u) {
        // The leading bits of the first byte tell the reader the width: 300 (0x12C) becomes 81 2C.
        m_Bytes.push_back(static_cast<uint8_t>(0x80u | (v >> 8)));
        m_Bytes.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x200000u) {
        m_Bytes.push_back(static_cast<uint8_t>(0xC0u | (v >> 16)));
        m_Bytes.push_back(static_cast<uint8_t>(v >> 8));
        m_Bytes.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x10000000u) {
        m_Bytes.push_back(static_cast<uint8_t>(0xE0u | (v >> 24)));
        m_Bytes.push_back(static_cast<uint8_t>(v >> 16));
        m_Bytes.push_back(static_cast<uint8_t>(v >> 8));
        m_Bytes.push_back(static_cast<uint8_t>(v));
    } else {
        // All 32 bits follow the marker byte, so -1 is written as F0 FF FF FF FF.
        m_Bytes.push_back(0xF0u);
        m_Bytes.push_back(static_cast<uint8_t>(v >> 24));
        m_Bytes.push_back(static_cast<uint8_t>(v >> 16));
        m_Bytes.push_back(static_cast<uint8_t>(v >> 8));
        m_Bytes.push_back(static_cast<uint8_t>(v));
    }
}

void ConfigByteWriter::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Lowest byte first, unlike the compact integers: 1.0f (0x3F800000) gives 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) {
        m_Bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void ConfigByteWriter::WriteString(std::string_view text)
{
    // A larger size would turn negative as int32_t, and ReadString takes a negative length as an
    // empty string.
    if (text.size() > 0x7FFFFFFFu) {
        throw std::length_error("string too long for a table file");
    }
    WriteSize(static_cast<int32_t>(text.size()));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

void ConfigByteWriter::WriteIntList(const std::vector<int32_t>& list)
{
    WriteSize(static_cast<int32_t>(list.size()));
    for (int32_t v : list) {
        WriteInt(v);
    }
}

void ConfigByteWriter::WriteBytes(const uint8_t* data, size_t size)
{
    m_Bytes.insert(m_Bytes.end(), data, data + size);
}

} // namespace cfg
