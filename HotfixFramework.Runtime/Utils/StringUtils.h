// Text helpers of the framework layer: number parsing, splitting, cleaning, validating and the
// compact amount text. Numbers are read and written in the "C" form whatever the process locale.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"
#include "Platform/Core/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixFramework::Runtime {

class StringUtils
{
public:
    // 1000 to the power of the value; P shows no suffix.
    enum class NumberSuffix
    {
        P = 0,
        K = 1,
        M = 2,
        B = 3,
        T = 4,
        Q = 5,
    };

    // The number the text holds (blanks around allowed), or 0.
    static int32_t ToInt(std::string_view value);
    static int64_t ToLong(std::string_view value);
    static float ToFloat(std::string_view value);
    static double ToDouble(std::string_view value);
    static int16_t ToShort(std::string_view value);

    // The text split at every `strSplit`, empty pieces dropped, each parsed; a piece that does
    // not parse gives `defValue`. An empty separator gives an empty list.
    static std::vector<int32_t> ToInts(std::string_view value, std::string_view strSplit, int32_t defValue);
    static std::vector<int64_t> ToLongs(std::string_view value, std::string_view strSplit, int64_t defValue);
    static std::vector<float> ToFloats(std::string_view value, std::string_view strSplit, float defValue);
    static std::vector<double> ToDoubles(std::string_view value, std::string_view strSplit, double defValue);
    static std::vector<int16_t> ToShorts(std::string_view value, std::string_view strSplit, int16_t defValue);
    static std::vector<std::string> ToStrings(std::string_view value, std::string_view strSplit);
    static std::vector<std::string> SplitRemoveEmpty(std::string_view value, std::string_view strSplit);
    // None for an empty text; a regular-expression split (each "." of the separator escaped,
    // empty pieces kept) when the text holds the separator; else the text alone.
    static std::optional<std::vector<std::string>> SplitString(const std::string& value, const std::string& strSplit);

    static bool IsNullOrEmpty(const std::optional<std::string>& value) { return !value || value->empty(); }
    static bool IsNullOrEmpty(std::string_view value) { return value.empty(); }

    static std::string Replace(std::string value, std::string_view oldchar, std::string_view newchar);
    // Removes every bad token, token by token in list order.
    static std::string ReplaceBadChar(std::string value);
    static bool ChkBadChar(std::string_view value);

    // "1.2K", "2K", "1000K": the last suffix whose power fits, rounded half to even, trailing
    // zeros dropped; 0 and negative values as plain decimal text.
    static std::string FormatCoin(int64_t value, int decimalPlaces);

    // The integer, or -1 (or `defValue`) for an empty, over-long or non-integer text.
    static int32_t StrToInt(std::string_view strValue, int32_t defValue = -1);

    // The date and time the object's text holds ("2024-05-01", "2024-05-01 13:45[:30]",
    // "2024-05-01T13:45:30[.250]", slashes allowed between the date's parts), or `defValue` for an
    // absent object, a text over 20 characters or one that holds no valid date.
    static Json::DateTime StrToDateTime(const Platform::Core::Object& strValue, Json::DateTime defValue);

    static bool IsNumber(const std::string& value);
    static bool IsURL(const std::string& value);
    // A mainland mobile number: 11 digits starting 13 to 19.
    static bool IsPhoneNumber(const std::string& value);
    // A resident identity number: 15 digits, or 17 digits and a check digit or X.
    static bool IsIdentityNumber(const std::string& value);
    // local@domain.tld with word characters, dots, plus and minus signs in the local part.
    static bool IsValidEmail(const std::string& value);

    // First character lower-cased (ASCII), the rest unchanged.
    static std::string ToLowerCase(std::string value);
    // When the text begins with a word character, that character upper- or lower-cased.
    static std::string ToUpperFirst(std::string value);
    static std::string ToToLowerFirst(std::string value);
};

} // namespace HotfixFramework::Runtime
