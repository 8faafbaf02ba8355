// Text helpers of the expression language.
#include "HotfixGamePlay/Expression/ExpressionText.h"

#include <limits>

namespace HotfixGamePlay::Expression::ExpressionText {

namespace {

bool isAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Length of a blank at the start (0 when none).
size_t blankAtStart(std::string_view t)
{
    if (t.empty()) {
        return 0;
    }
    if (isAsciiBlank(t[0])) {
        return 1;
    }
    if (t.size() >= 2 && t.substr(0, 2) == "\xC2\xA0") {
        return 2;
    }
    if (t.size() >= 3 && t.substr(0, 3) == "\xE3\x80\x80") {
        return 3;
    }
    return 0;
}

size_t blankAtEnd(std::string_view t)
{
    if (t.empty()) {
        return 0;
    }
    if (isAsciiBlank(t.back())) {
        return 1;
    }
    if (t.size() >= 2 && t.substr(t.size() - 2) == "\xC2\xA0") {
        return 2;
    }
    if (t.size() >= 3 && t.substr(t.size() - 3) == "\xE3\x80\x80") {
        return 3;
    }
    return 0;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (size_t n = blankAtStart(text)) {
        text.remove_prefix(n);
    }
    while (size_t n = blankAtEnd(text)) {
        text.remove_suffix(n);
    }
    return text;
}

std::optional<int32_t> TryParseInt32(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) {
            return std::nullopt;
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

char32_t DecodeAt(std::string_view text, size_t at, size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t need = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (need == 0 || at + need > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t c = need == 1 ? lead : need == 2 ? (lead & 0x1F) : need == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t i = 1; i < need; ++i) {
        const auto cont = static_cast<unsigned char>(text[at + i]);
        if ((cont >> 6) != 0x2) {
            length = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    length = need;
    return c;
}

bool IsWordCodePoint(char32_t c)
{
    if (c < 0x80) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    if (c <= 0xBF) {
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    }
    if (c == 0xD7 || c == 0xF7 || c == 0xFFFD) {
        return false;
    }
    // General punctuation, letter-like symbols, arrows, mathematical and technical symbols, box
    // drawing, shapes, dingbats ...
    if (c >= 0x2000 && c <= 0x2BFF) {
        return false;
    }
    // CJK symbols and punctuation, except the iteration marks and the ideographic zero.
    if (c >= 0x3000 && c <= 0x303F) {
        return c >= 0x3005 && c <= 0x3007;
    }
    // CJK compatibility and small form variants (vertical and small punctuation).
    if (c >= 0xFE10 && c <= 0xFE6F) {
        return false;
    }
    // Full-width punctuation and symbols; full-width digits and letters are words.
    if (c >= 0xFF00 && c <= 0xFF65) {
        return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A) ||
               c == 0xFF3F;
    }
    return true;
}

} // namespace HotfixGamePlay::Expression::ExpressionText
