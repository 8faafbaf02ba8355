// Out-of-line parts of the table file reader: construction, strings, int lists and the error text.
#include "HotfixCommon/Config/ConfigByteBuffer.h"

#include <fmt/format.h>

namespace cfg {

ConfigByteBuffer::ConfigByteBuffer(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string sourceName)
    : m_Bytes(std::move(bytes)), m_SourceName(std::move(sourceName))
{
    if (!m_Bytes) {
        throw MissingDataError(
            fmt::format("{}: no data to read the table from", m_SourceName.empty() ? "table file" : m_SourceName));
    }
    m_Data = m_Bytes->data();
    m_End = m_Bytes->size();
}

ConfigByteBuffer::ConfigByteBuffer(std::vector<uint8_t> bytes, std::string sourceName)
    : ConfigByteBuffer(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), std::move(sourceName))
{
}

std::string ConfigByteBuffer::ReadString()
{
    const int32_t n = ReadSize();
    if (n < 1) {
        return {};
    }
    const auto width = static_cast<size_t>(n);
    if (width > m_End - m_Pos) {
        throwPastEnd("string", width);
    }
    std::string text = DecodeUtf8(m_Data + m_Pos, width);
    m_Pos += width;
    return text;
}

std::vector<int32_t> ConfigByteBuffer::ReadIntList()
{
    const size_t countAt = m_Pos;
    const int32_t c = ReadSize();
    if (c < 0) {
        throw OverflowError(fmt::format("{}: int list at offset {} has a negative length ({})",
                                        m_SourceName.empty() ? "table file" : m_SourceName, countAt, c));
    }
    // A damaged count cannot make a list larger than the bytes left.
    const size_t n = std::min(static_cast<size_t>(c), m_End - m_Pos);
    std::vector<int32_t> list(n);
    for (size_t i = 0; i < n; ++i) {
        list[i] = ReadInt();
    }
    return list;
}

void ConfigByteBuffer::throwPastEnd(const char* what, size_t width) const
{
    throw SerializationError(fmt::format("{}: {} at offset {} needs {} byte(s) but only {} remain (file of {} bytes)",
                                         m_SourceName.empty() ? "table file" : m_SourceName, what, m_Pos, width,
                                         m_End - m_Pos, m_End));
}

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid sequence starting at p[0], or 0 with `consumed` set to the maximal invalid
// subpart's length (at least 1).
size_t validSequence(const uint8_t* p, size_t avail, size_t& consumed)
{
    const uint8_t b = p[0];
    size_t need;
    uint8_t lo = 0x80;
    uint8_t hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
    } else if (b == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
        need = 2;
    } else if (b == 0xED) {
        need = 2;
        hi = 0x9F; // no surrogates
    } else if (b == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
        need = 3;
    } else if (b == 0xF4) {
        need = 3;
        hi = 0x8F; // nothing above U+10FFFF
    } else {
        consumed = 1;
        return 0;
    }
    size_t j = 1;
    while (j <= need && j < avail) {
        const uint8_t c = p[j];
        if (c < lo || c > hi) {
            break;
        }
        lo = 0x80;
        hi = 0xBF;
        ++j;
    }
    if (j == need + 1) {
        return j;
    }
    consumed = j;
    return 0;
}

} // namespace

std::string DecodeUtf8(const uint8_t* data, size_t size)
{
    std::string out;
    size_t copiedTo = 0; // bytes before this index are already in `out` (only once a fault was seen)
    bool faulty = false;
    size_t i = 0;
    while (i < size) {
        // Plain ASCII runs are skipped eight bytes at a time.
        while (i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
            i += 8;
        }
        if (i >= size) {
            break;
        }
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        size_t consumed = 0;
        const size_t len = validSequence(data + i, size - i, consumed);
        if (len != 0) {
            i += len;
            continue;
        }
        if (!faulty) {
            faulty = true;
            out.reserve(size + 8);
        }
        out.append(reinterpret_cast<const char*>(data) + copiedTo, i - copiedTo);
        out.append(kReplacement, 3);
        i += consumed;
        copiedTo = i;
    }
    if (!faulty) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
    out.append(reinterpret_cast<const char*>(data) + copiedTo, size - copiedTo);
    return out;
}

} // namespace cfg
