// Out-of-line parts of the table file reader: construction, strings, int lists and the error text.
#include "HotfixCommon/Config/ConfigByteBuffer.h"

#include "Platform/Core/Utf8.h"

#include <fmt/format.h>

namespace cfg {

// Reads strings and int lists from table bytes held in memory and turns malformed UTF-8 into valid
// text. The reader shares ownership of the bytes, so the raw pointer m_Data stays valid for as
// long as the reader holds them. Each read starts at m_Pos and moves it past what it consumed, so
// fields must be read in the order they were written. Failed bounds checks go through
// throwPastEnd, which reports the current position.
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
    // Subtracting is sound because m_Pos never passes m_End, whereas m_Pos + width could wrap with
    // a 32-bit size_t.
    if (width > m_End - m_Pos) {
        throwPastEnd("string", width);
    }
    std::string text = DecodeUtf8(m_Data + m_Pos, width);
    m_Pos += width;
    return text;
}

std::vector<int32_t> ConfigByteBuffer::ReadIntList()
{
    // Taken before ReadSize moves m_Pos, so the error points at the count itself.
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

} // namespace

std::string DecodeUtf8(const uint8_t* data, size_t size)
{
    // Well-formed text, the usual case, is copied in one piece without entering the repair loop.
    size_t i = Platform::Core::Utf8::WellFormedPrefix(data, size);
    if (i == size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
    std::string out;
    // A replacement takes three bytes, so one for a single bad byte adds two; the spare eight
    // cover four of these.
    out.reserve(size + 8);
    size_t copiedTo = 0; // bytes before this index are already in `out`
    while (i < size) {
        // `i` is at a malformed sequence: its maximal invalid subpart becomes one U+FFFD.
        const size_t consumed = Platform::Core::Utf8::MalformedLength(data + i, size - i);
        out.append(reinterpret_cast<const char*>(data) + copiedTo, i - copiedTo);
        out.append(kReplacement, 3);
        i += consumed;
        copiedTo = i;
        // Skips to the next bad sequence; the good run is copied later. For 61 FF 62, "a" and
        // U+FFFD go out in the loop, and "b" by the final append.
        i += Platform::Core::Utf8::WellFormedPrefix(data + i, size - i);
    }
    out.append(reinterpret_cast<const char*>(data) + copiedTo, size - copiedTo);
    return out;
}

} // namespace cfg
