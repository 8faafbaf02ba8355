// The pieces of the save's JSON conventions that need no templates: the value type, the error,
// dates in ISO 8601 and numbers in the "C" form whatever the process locale, and the type names
// of the plain kinds.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace HotfixFramework::Runtime::Json {

// Member order is declaration order, so objects keep insertion order.
using JsonValue = nlohmann::ordered_json;

// A local date and time without zone (the device's clock when a game is saved), in milliseconds.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// A save text that cannot be written or read; the message names the place ("GameSave[1].Title").
class SaveJsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The key of the concrete type's name, and of the value, in a wrapper object.
inline constexpr const char* kRealTypeKey = "<>RealType";
inline constexpr const char* kObjectKey = "<>Object";

namespace detail {

// "2024-05-01T13:45:30" or, with milliseconds, "2024-05-01T13:45:30.250".
std::string FormatDate(DateTime value);
// Accepts what FormatDate writes (1 to 7 fraction digits, cut to milliseconds).
std::optional<DateTime> ParseDate(std::string_view text);

// Floats as the shortest text that reads back as the same float; non-finite values as the texts
// "NaN", "Infinity" and "-Infinity".
JsonValue FloatValue(float value);
JsonValue DoubleValue(double value);
// Numbers, or those three texts; nothing for anything else.
std::optional<double> NumberOf(const JsonValue& value);

[[noreturn]] void Fail(const std::string& path, const std::string& problem);
// The value's first 40 characters as JSON text ("..." after 37 when it is longer), built without
// writing the whole value: a damaged save may hold a value of any size or depth.
std::string Excerpt(const JsonValue& value);
// Its kind and excerpt, for messages: "array [1,2]".
std::string Describe(const JsonValue& value);

} // namespace detail

} // namespace HotfixFramework::Runtime::Json
