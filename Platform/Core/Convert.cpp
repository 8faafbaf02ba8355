// The named argument conversions. Their rounding and parsing rules are what table rows and
// expression lists rely on (numbers from JSON lists arrive as doubles and become ints here).
#include "Platform/Core/Convert.h"

#include "Platform/Core/Env.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Platform::Core::Convert {

namespace {

// Converts Object values to integers, floating-point numbers, booleans and text, and parses and
// formats the texts involved. Each conversion switches on the value's kind and hands text to the
// matching Parse function, which trims blanks and must consume the whole remainder. Formatting
// runs the other way: the shortest scientific digits are taken apart and laid out again as plain
// or exponent notation. The code keeps no state, and a value that does not fit ends in a
// ConversionError from one of the two fail helpers.
bool isBlank(char c)
{
    // The range from tab to carriage return takes in newline, vertical tab and form feed.
    // Comparing directly also avoids std::isspace, whose result is undefined for negative char
    // values and otherwise depends on the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Marked noreturn so that a switch or branch can end in this call without a return value after it.
[[noreturn]] void fail(const Object& value, const char* target)
{
    throw ConversionError(fmt::format("Cannot convert {} {} to {}", ObjectKindName(value.Kind()),
                                      value.DebugString(), target));
}

[[noreturn]] void failText(std::string_view text, const char* target)
{
    throw ConversionError(fmt::format("Cannot convert text \"{}\" to {}", text, target));
}

template <typename Int> Int roundToInt(double v, const Object& value, const char* target)
{
    // Tested first so that NaN never reaches the integer cast, which would be undefined for it.
    if (std::isnan(v)) {
        fail(value, target);
    }
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    double r = std::nearbyint(v);
    // The minimum is a power of two and so exact as a double, while the 64-bit maximum is not: it
    // would round up to 2^63 and let that value through. Hence the upper bound is exclusive.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hiExclusive = -lo; // 2^31 or 2^63, exactly representable
    // The test is on the rounded value: for 32 bits, 2147483647.4 rounds to 2147483647 and passes,
    // while 2147483647.5 rounds to 2147483648 and fails. Infinities fail here too.
    if (!(r >= lo && r < hiExclusive)) {
        fail(value, target);
    }
    return static_cast<Int>(r);
}

// Shared by both integer widths. Null gives 0, but empty text fails, since ParseInt64 wants at
// least one digit.
template <typename Int> Int toInteger(const Object& value, const char* target)
{
    switch (value.Kind()) {
    case ObjectKind::Null:
        return 0;
    case ObjectKind::Bool:
        return value.Get<bool>() ? 1 : 0;
    case ObjectKind::Int32:
        return static_cast<Int>(value.Get<int32_t>());
    case ObjectKind::Int64: {
        int64_t v = value.Get<int64_t>();
        // Both comparisons matter only for the 32-bit target; with a 64-bit one they can never be
        // true.
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            fail(value, target);
        }
        return static_cast<Int>(v);
    }
    case ObjectKind::Float:
        // Widening float to double is exact, so rounding happens once, inside roundToInt.
        return roundToInt<Int>(value.Get<float>(), value, target);
    case ObjectKind::Double:
        return roundToInt<Int>(value.Get<double>(), value, target);
    case ObjectKind::Text: {
        const std::string& text = value.Get<std::string>();
        // Text is read at 64 bits and then narrowed, so "3000000000" parses but is refused for a
        // 32-bit target. Text with a fraction such as "2.5" fails in ParseInt64 instead of being
        // rounded.
        int64_t v = ParseInt64(text);
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            failText(text, target);
        }
        return static_cast<Int>(v);
    }
    default:
        fail(value, target);
    }
}

// Splits the shortest scientific rendering ("1.25e+17") into its digits ("125") and exponent (17).
void shortestDigits(const char* first, const char* last, std::string& digits, int& exponent, bool& negative)
{
    std::string_view s(first, static_cast<size_t>(last - first));
    negative = !s.empty() && s.front() == '-';
    if (negative) {
        s.remove_prefix(1);
    }
    // The input must contain an 'e', as scientific output from to_chars for a finite value does;
    // the exponent is read relative to it without a check.
    size_t e = s.find('e');
    std::string_view mantissa = s.substr(0, e);
    exponent = 0;
    // from_chars takes a minus sign but no plus, so a plus is stepped over: "1.25e+17" reads 17
    // and "1e-05" reads -5.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    digits.clear();
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    // One digit is always left, because layout reads digits[0].
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

// Lays the digits out the way the game's texts expect: plain decimals for moderate exponents,
// "1.5E+20" / "1E-05" beyond them (the usual general-format switch points).
std::string layout(const std::string& digits, int exponent, bool negative, int maxDigits)
{
    std::string out = negative ? "-" : "";
    // With maxDigits 15, exponent 14 is still written plainly and 15 becomes "E+15"; on the small
    // side, -4 is plain and -5 becomes "E-05".
    if (exponent >= maxDigits || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        int a = exponent < 0 ? -exponent : exponent;
        // Exponents have at least two digits: 5 is written as "05", while 120 stays "120".
        if (a < 10) {
            out += '0';
        }
        out += std::to_string(a);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // The point is followed by one zero fewer than the exponent's size: digits "5" with
        // exponent -3 give "0." + "00" + "5" = "0.005".
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // The exponent counts the digits before the point less one. Digits "125" with exponent 1 split
    // into "12.5"; with exponent 4 they are padded to "12500".
    size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits);
    }
    return out;
}

// maxDigits only chooses where exponent notation starts and never shortens the digits: the float
// 16777216 has exponent 7, so it becomes "1.6777216E+07" with all eight digits.
template <typename F> std::string formatFloating(F value, int maxDigits)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Zero is handled apart to keep its sign, since -0.0 compares equal to 0.
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that read back to the same
    // value, well within 64 characters.
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string digits;
    int exponent = 0;
    bool negative = false;
    shortestDigits(buf, res.ptr, digits, exponent, negative);
    return layout(digits, exponent, negative, maxDigits);
}

// Checks the shape of a decimal number (sign, digits, point, exponent) before from_chars, which
// would also take "inf", "nan" and hexadecimal forms.
bool looksDecimal(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // One flag serves both sides of the point, so "5." and ".5" pass while "." alone does not.
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        bool expDigits = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            expDigits = true;
        }
        if (!expDigits) {
            return false;
        }
    }
    // Anything left over, such as a unit or an inner blank, makes the text invalid.
    return i == s.size();
}

template <typename F> F parseFloating(std::string_view original, const char* target)
{
    std::string_view s = trim(original);
    if (!looksDecimal(s)) {
        failText(original, target);
    }
    bool negative = s.front() == '-';
    // from_chars refuses a leading plus, so the sign is removed here and put back at the end; "-0"
    // therefore still gives negative zero.
    if (s.front() == '+' || s.front() == '-') {
        s.remove_prefix(1);
    }
    F v{};
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the game's number parser does.
        size_t e = s.find_first_of("eE");
        // For instance "1e-400" becomes 0 and "1e400" becomes infinity, each with the sign of the
        // text.
        bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        v = tiny ? F(0) : std::numeric_limits<F>::infinity();
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        failText(original, target);
    }
    return negative ? -v : v;
}

} // namespace

int64_t ParseInt64(std::string_view original)
{
    std::string_view s = trim(original);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        failText(original, "an integer");
    }
    // The magnitude is read unsigned because that of the smallest int64_t, 2^63, does not fit the
    // signed type. An unsigned from_chars also rejects a second sign, so "+-5" fails.
    uint64_t magnitude = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude, 10);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        failText(original, "an integer");
    }
    constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) {
            failText(original, "an integer");
        }
        // 2^63 is returned as the minimum directly, since negating it as a signed value would
        // overflow.
        return magnitude == maxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                            : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > maxPositive) {
        failText(original, "an integer");
    }
    return static_cast<int64_t>(magnitude);
}

double ParseDouble(std::string_view text)
{
    return parseFloating<double>(text, "a number");
}

float ParseSingle(std::string_view text)
{
    return parseFloating<float>(text, "a number");
}

bool ParseBoolean(std::string_view original)
{
    std::string_view s = trim(original);
    // Only the first argument is lowered, and only for ASCII letters, so the second must already
    // be lower case.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (c != b[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoreCase(s, "true")) {
        return true;
    }
    if (equalsIgnoreCase(s, "false")) {
        return false;
    }
    // Numbers in text form are not booleans here: "1" and "0" fail, as does empty text.
    failText(original, "a boolean");
}

int32_t ToInt32(const Object& value)
{
    return toInteger<int32_t>(value, "an integer");
}

int64_t ToInt64(const Object& value)
{
    return toInteger<int64_t>(value, "a long integer");
}

double ToDouble(const Object& value)
{
    switch (value.Kind()) {
    case ObjectKind::Null:
        return 0.0;
    case ObjectKind::Bool:
        return value.Get<bool>() ? 1.0 : 0.0;
    case ObjectKind::Int32:
        return value.Get<int32_t>();
    case ObjectKind::Int64:
        // Above 2^53 not every long integer has a double, so large values round to a neighbouring
        // one.
        return static_cast<double>(value.Get<int64_t>());
    case ObjectKind::Float:
        return value.Get<float>();
    case ObjectKind::Double:
        return value.Get<double>();
    case ObjectKind::Text:
        return ParseDouble(value.Get<std::string>());
    default:
        fail(value, "a number");
    }
}

float ToSingle(const Object& value)
{
    if (value.Kind() == ObjectKind::Text) {
        // Parsed straight to float so the text rounds once, not twice through double.
        return ParseSingle(value.Get<std::string>());
    }
    if (value.Kind() == ObjectKind::Float) {
        return value.Get<float>();
    }
    return static_cast<float>(ToDouble(value));
}

bool ToBoolean(const Object& value)
{
    switch (value.Kind()) {
    case ObjectKind::Null:
        return false;
    case ObjectKind::Bool:
        return value.Get<bool>();
    case ObjectKind::Int32:
        return value.Get<int32_t>() != 0;
    case ObjectKind::Int64:
        return value.Get<int64_t>() != 0;
    case ObjectKind::Float:
        // NaN differs from 0 and so counts as true; negative zero equals 0 and is false.
        return value.Get<float>() != 0.0f;
    case ObjectKind::Double:
        return value.Get<double>() != 0.0;
    case ObjectKind::Text:
        return ParseBoolean(value.Get<std::string>());
    default:
        fail(value, "a boolean");
    }
}

std::string FormatDouble(double value)
{
    return formatFloating(value, 15);
}

std::string FormatFloat(float value)
{
    return formatFloating(value, 7);
}

std::string ToText(const Object& value)
{
    switch (value.Kind()) {
    case ObjectKind::Null:
        return {};
    case ObjectKind::Bool:
        return value.Get<bool>() ? "True" : "False";
    case ObjectKind::Int32:
        return std::to_string(value.Get<int32_t>());
    case ObjectKind::Int64:
        return std::to_string(value.Get<int64_t>());
    case ObjectKind::Float:
        return FormatFloat(value.Get<float>());
    case ObjectKind::Double:
        return FormatDouble(value.Get<double>());
    case ObjectKind::Text:
        return value.Get<std::string>();
    case ObjectKind::Ref:
        // Referenced objects supply their own text through ToString; kinds not listed fall back to
        // their debug form instead of failing.
        return value.As<RefObject>()->ToString();
    default:
        return value.DebugString();
    }
}

} // namespace Platform::Core::Convert
