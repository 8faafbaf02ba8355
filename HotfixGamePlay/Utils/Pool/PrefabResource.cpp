// Composite formatting of template paths with one argument.
#include "HotfixGamePlay/Utils/Pool/PrefabResource.h"

#include "Platform/Core/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace HotfixGamePlay::Utils {

namespace {

using Platform::Core::Object;
using Platform::Core::ObjectKind;

[[noreturn]] void fail(std::string_view format, const std::string& what)
{
    throw std::invalid_argument("Path format \"" + std::string(format) + "\": " + what);
}

bool isDigitPattern(std::string_view itemFormat)
{
    if (itemFormat.empty()) {
        return false;
    }
    for (char c : itemFormat) {
        if (c != '0' && c != '#') {
            return false;
        }
    }
    return true;
}

// Digits of |value| with at least `minDigits` digits, the sign in front.
std::string padDigits(int64_t value, size_t minDigits)
{
    // The magnitude as unsigned, so INT64_MIN has one.
    uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = magnitude == 0 && minDigits == 0 ? "" : std::to_string(magnitude);
    if (digits.size() < minDigits) {
        digits.insert(0, minDigits - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// "00", "#0": the digits from the first '0' on are always written; a pattern of '#' alone writes
// nothing for 0.
size_t patternMinDigits(std::string_view itemFormat)
{
    size_t first = itemFormat.find('0');
    return first == std::string_view::npos ? 0 : itemFormat.size() - first;
}

// "D3" / "F2": the precision after the letter (none: `fallback`).
int precisionOf(std::string_view format, std::string_view itemFormat, int fallback)
{
    if (itemFormat.size() == 1) {
        return fallback;
    }
    int precision = 0;
    auto [end, ec] = std::from_chars(itemFormat.data() + 1, itemFormat.data() + itemFormat.size(), precision);
    if (ec != std::errc() || end != itemFormat.data() + itemFormat.size() || precision > 99) {
        fail(format, "bad precision in \"" + std::string(itemFormat) + "\"");
    }
    return precision;
}

std::string fixed(double value, int precision)
{
    char buffer[512];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (ec != std::errc()) {
        return Platform::Core::Convert::FormatDouble(value);
    }
    return std::string(buffer, end);
}

std::string formatInteger(std::string_view format, std::string_view itemFormat, int64_t value)
{
    if (itemFormat.empty()) {
        return std::to_string(value);
    }
    if (itemFormat[0] == 'D' || itemFormat[0] == 'd') {
        return padDigits(value, static_cast<size_t>(precisionOf(format, itemFormat, 1)));
    }
    if (itemFormat[0] == 'F' || itemFormat[0] == 'f') {
        return fixed(static_cast<double>(value), precisionOf(format, itemFormat, 2));
    }
    if (isDigitPattern(itemFormat)) {
        return padDigits(value, patternMinDigits(itemFormat));
    }
    fail(format, "format \"" + std::string(itemFormat) + "\" does not suit the integer " + std::to_string(value));
}

std::string formatFloating(std::string_view format, std::string_view itemFormat, double value, const Object& arg)
{
    if (itemFormat.empty()) {
        return Platform::Core::Convert::ToText(arg);
    }
    if (itemFormat[0] == 'F' || itemFormat[0] == 'f') {
        return fixed(value, precisionOf(format, itemFormat, 2));
    }
    if (isDigitPattern(itemFormat) && std::isfinite(value) && std::fabs(value) < 9.2e18) {
        // Digit patterns round half away from zero.
        return padDigits(static_cast<int64_t>(std::round(value)), patternMinDigits(itemFormat));
    }
    fail(format, "format \"" + std::string(itemFormat) + "\" does not suit the number " + arg.DebugString());
}

std::string formatItem(std::string_view format, std::string_view itemFormat, const Object& arg)
{
    switch (arg.Kind()) {
    case ObjectKind::Int32:
        return formatInteger(format, itemFormat, arg.Get<int32_t>());
    case ObjectKind::Int64:
        return formatInteger(format, itemFormat, arg.Get<int64_t>());
    case ObjectKind::Float:
        return formatFloating(format, itemFormat, arg.Get<float>(), arg);
    case ObjectKind::Double:
        return formatFloating(format, itemFormat, arg.Get<double>(), arg);
    default:
        // Values without number formats write their text whatever the format says.
        return Platform::Core::Convert::ToText(arg);
    }
}

} // namespace

std::string FormatOneArgument(std::string_view format, const Object& arg)
{
    if (!IsOneArgumentFormat(format)) {
        fail(format, "placeholders must be well formed and name argument 0");
    }
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = format.find('}', i);
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;
        std::string_view itemFormat;
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') {
                a.remove_prefix(1);
            }
            while (!a.empty() && a.back() == ' ') {
                a.remove_suffix(1);
            }
            auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (ec != std::errc() || end != a.data() + a.size() || alignment > 1000 || alignment < -1000) {
                fail(format, "bad alignment");
            }
        }
        std::string text = formatItem(format, itemFormat, arg);
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            // Positive alignment pads on the left (right-aligned), negative on the right.
            if (alignment > 0) {
                text.insert(0, width - text.size(), ' ');
            } else {
                text.append(width - text.size(), ' ');
            }
        }
        out += text;
    }
    return out;
}

} // namespace HotfixGamePlay::Utils
