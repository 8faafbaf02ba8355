// Text helpers of the expression language: blank trimming, the integer literal of comparisons and
// the word characters of placeholders. None of them allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace HotfixGamePlay::Expression::ExpressionText {

// Trims white space at both ends: ASCII blanks, U+00A0 and the ideographic space U+3000.
std::string_view TrimBlanks(std::string_view text);

// An optional sign and decimal digits, blanks around allowed, nothing else, within 32 bits.
std::optional<int32_t> TryParseInt32(std::string_view text);

// Decodes the UTF-8 character at `at`; `length` gets its byte count (1 for a broken sequence).
char32_t DecodeAt(std::string_view text, size_t at, size_t& length);

// Letters of any script, digits, combining marks and underscore (punctuation, symbols and spaces
// are not).
bool IsWordCodePoint(char32_t c);

} // namespace HotfixGamePlay::Expression::ExpressionText
