// UTF-8 well-formedness, byte by byte as the standard defines it, with fast paths for ASCII runs
// and for the three-byte sequences of CJK text.
#include "Platform/Core/Utf8.h"

#include <bit>
#include <cstring>

namespace Platform::Core::Utf8 {

namespace {

// Length of the valid sequence starting at p[0], or 0 with `consumed` set to the maximal invalid
// subpart's length (at least 1).
size_t sequenceLength(const uint8_t* p, size_t avail, size_t& consumed)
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

// Whether the six bytes at p are two three-byte sequences with leads E1..EC or EE..EF (the leads
// whose second byte may be any continuation byte). Eight bytes must be readable.
bool twoPlainThreeByteSequences(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // Little-endian: bytes 0 and 3 are 1110xxxx, bytes 1, 2, 4 and 5 are 10xxxxxx.
    constexpr uint64_t kMask = 0x0000C0C0F0C0C0F0ull;
    constexpr uint64_t kWanted = 0x00008080E08080E0ull;
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    return (word & kMask) == kWanted && p[0] != 0xE0 && p[0] != 0xED && p[3] != 0xE0 && p[3] != 0xED;
}

} // namespace

size_t WellFormedPrefix(const uint8_t* data, size_t size)
{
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
        const uint8_t b = data[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Most of the tables' text: three-byte sequences (CJK) whose second byte has no narrower
        // range than any continuation byte, two at a time while eight bytes remain...
        if (i + 8 <= size && twoPlainThreeByteSequences(data + i)) {
            i += 6;
            while (i + 8 <= size && twoPlainThreeByteSequences(data + i)) {
                i += 6;
            }
            continue;
        }
        // ...and one at a time.
        if (((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) && size - i >= 3 && (data[i + 1] & 0xC0) == 0x80 &&
            (data[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        size_t consumed = 0;
        const size_t len = sequenceLength(data + i, size - i, consumed);
        if (len == 0) {
            return i;
        }
        i += len;
    }
    return size;
}

size_t MalformedLength(const uint8_t* data, size_t size)
{
    size_t consumed = 1;
    return size == 0 || sequenceLength(data, size, consumed) != 0 ? 0 : consumed;
}

} // namespace Platform::Core::Utf8
