// Dates, numbers and errors of the save's JSON. Nothing here reads the process locale: dates are
// built from integers, floats go through to_chars, and nlohmann-json writes numbers in the "C"
// form and reads them under any locale.
#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace HotfixFramework::Runtime::Json::detail {

namespace {

bool readDigits(std::string_view& text, size_t count, int& out)
{
    if (text.size() < count) {
        return false;
    }
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(count);
    out = value;
    return true;
}

bool expect(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

} // namespace

std::string FormatDate(DateTime value)
{
    using namespace std::chrono;
    auto day = floor<days>(value);
    year_month_day ymd{day};
    hh_mm_ss<milliseconds> time{value - day};
    std::string text =
        fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", int(ymd.year()), unsigned(ymd.month()),
                    unsigned(ymd.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
    if (auto ms = time.subseconds().count(); ms != 0) {
        text += fmt::format(".{:03d}", ms);
    }
    return text;
}

std::optional<DateTime> ParseDate(std::string_view text)
{
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!readDigits(text, 4, y) || !expect(text, '-') || !readDigits(text, 2, mo) || !expect(text, '-') ||
        !readDigits(text, 2, d) || !expect(text, 'T') || !readDigits(text, 2, h) || !expect(text, ':') ||
        !readDigits(text, 2, mi) || !expect(text, ':') || !readDigits(text, 2, s)) {
        return std::nullopt;
    }
    int ms = 0;
    if (!text.empty()) {
        if (!expect(text, '.') || text.empty() || text.size() > 7) {
            return std::nullopt;
        }
        int scale = 100;
        for (char c : text) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            ms += (c - '0') * scale;
            scale /= 10;
        }
    }
    year_month_day ymd{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return local_days(ymd) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

JsonValue FloatValue(float value)
{
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    // The shortest float text, held as the double it reads as: nlohmann writes that double's
    // shortest text, which is the same digits, and reading it back as float gives the same float.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double asDouble = 0;
    std::from_chars(buffer, end, asDouble);
    (void)ec;
    return asDouble;
}

JsonValue DoubleValue(double value)
{
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    return value;
}

std::optional<double> NumberOf(const JsonValue& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (s == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (s == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    return std::nullopt;
}

void Fail(const std::string& path, const std::string& problem)
{
    throw SaveJsonError(path + ": " + problem);
}

std::string Excerpt(const JsonValue& value)
{
    constexpr size_t kShown = 40;
    constexpr size_t kKept = 37;
    // The text of the value's first characters, written level by level with a stack of its own
    // and stopped once long enough: a value may be large or deep, and only its start is shown.
    struct Level
    {
        JsonValue::const_iterator At;
        JsonValue::const_iterator End;
        bool Object;
        bool First;
    };
    std::string text;
    std::vector<Level> open;
    const auto scalar = [&text](const JsonValue& v) {
        if (v.is_string()) {
            // A long text is cut before it is escaped; a cut character shows as a replacement.
            const auto& s = v.get_ref<const std::string&>();
            text += JsonValue(s.substr(0, kShown)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } else {
            text += v.dump();
        }
    };
    const auto enter = [&](const JsonValue& v) {
        if (v.is_object() || v.is_array()) {
            text.push_back(v.is_object() ? '{' : '[');
            open.push_back(Level{v.cbegin(), v.cend(), v.is_object(), true});
        } else {
            scalar(v);
        }
    };
    enter(value);
    while (!open.empty() && text.size() <= kShown) {
        Level& level = open.back();
        if (level.At == level.End) {
            text.push_back(level.Object ? '}' : ']');
            open.pop_back();
            continue;
        }
        if (!level.First) {
            text.push_back(',');
        }
        level.First = false;
        const JsonValue& element = *level.At;
        if (level.Object) {
            scalar(JsonValue(level.At.key()));
            text.push_back(':');
        }
        ++level.At;
        enter(element);
    }
    if (text.size() > kShown) {
        text = text.substr(0, kKept) + "...";
    }
    return text;
}

std::string Describe(const JsonValue& value)
{
    return std::string(value.type_name()) + " " + Excerpt(value);
}

} // namespace HotfixFramework::Runtime::Json::detail
