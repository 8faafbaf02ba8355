// The five named argument conversions (integer, long integer, float, boolean, text) that commands
// use to read their arguments, and a double conversion for expressions. Written once, here.
#pragma once

#include "Platform/Core/Object.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Core {

// Thrown when a value cannot be converted; the message names the value and the wanted kind.
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace Convert {

// Integer conversion (32-bit): null 0; integers themselves; floating-point values to the nearest
// integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); out of range fails; text is a
// decimal integer with optional sign and blanks around; true/false give 1/0.
int32_t ToInt32(const Object& value);
// Long integer conversion: the same with a 64-bit result.
int64_t ToInt64(const Object& value);
// Float conversion: null 0; numbers as 32-bit floats; text parsed as a decimal number; true/false 1/0.
float ToSingle(const Object& value);
// As ToSingle, kept in double precision (expression arithmetic and comparisons).
double ToDouble(const Object& value);
// Boolean conversion: null false; numbers true when not 0; text "True"/"False" in any case with
// blanks around; booleans themselves.
bool ToBoolean(const Object& value);
// Text conversion: null gives ""; text itself; numbers without trailing zeros (10000.0 -> "10000",
// 1.5 -> "1.5"); booleans "True"/"False".
std::string ToText(const Object& value);

// Number formatting shared with ToText: shortest text that reads back to the same value.
std::string FormatDouble(double value);
std::string FormatFloat(float value);

// Text parsing shared with the conversions; each throws ConversionError naming the text.
int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text);
float ParseSingle(std::string_view text);
bool ParseBoolean(std::string_view text);

} // namespace Convert
} // namespace Platform::Core
