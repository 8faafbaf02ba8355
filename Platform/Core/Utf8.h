// UTF-8 well-formedness as the standard defines it: no overlong forms, no surrogates, nothing
// above U+10FFFF, no stray or missing continuation bytes. Shared by the table reader (which
// replaces what is malformed) and the save writer (which refuses it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform::Core::Utf8 {

// How many bytes from the start form well-formed UTF-8: `size` for a good text, else the offset
// of the first malformed sequence.
size_t WellFormedPrefix(const uint8_t* data, size_t size);
// At a malformed sequence: the length of its maximal invalid subpart (at least 1), the bytes one
// replacement character stands for. 0 when a well-formed sequence starts at `data` (or size is 0).
size_t MalformedLength(const uint8_t* data, size_t size);

} // namespace Platform::Core::Utf8
