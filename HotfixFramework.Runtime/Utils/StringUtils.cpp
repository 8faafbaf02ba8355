// Text helpers. Parsing goes through from_chars, formatting through fmt: neither reads the locale.
#include "HotfixFramework.Runtime/Utils/StringUtils.h"

#include "Platform/Core/Convert.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <regex>

namespace HotfixFramework::Runtime {

namespace {

// The result is a view into the caller's text and lives only as long as that text. The casts are
// needed because isspace is undefined for negative char values.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole text has to be one number that fits T. from_chars takes neither leading blanks nor
// "+", so both are removed first: " +42 " gives 42. "12a" stops before the end and "70000"
// overflows an int16_t; both give nullopt, never a partial or wrapped value.
template <typename T> std::optional<T> parse(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Empty pieces are dropped, so "a,,b," at "," gives "a" and "b", and an empty text gives an empty
// list.
std::vector<std::string> splitNonEmpty(std::string_view value, std::string_view separator)
{
    std::vector<std::string> pieces;
    // An empty separator is found at every position without moving start forward, so the loop
    // below would never end.
    if (separator.empty()) {
        return pieces;
    }
    size_t start = 0;
    // start equals the size when the text ends in a separator; that last round adds nothing and
    // leaves the loop.
    while (start <= value.size()) {
        size_t at = value.find(separator, start);
        size_t end = at == std::string_view::npos ? value.size() : at;
        if (end > start) {
            pieces.emplace_back(value.substr(start, end - start));
        }
        if (at == std::string_view::npos) {
            break;
        }
        start = at + separator.size();
    }
    return pieces;
}

// An unreadable piece becomes the default, while an empty one is skipped altogether: "1,x,,3" with
// default 9 gives 1, 9, 3. Positions in the result therefore match those in the text only when no
// piece is empty.
template <typename T> std::vector<T> parseAll(std::string_view value, std::string_view separator, T defValue)
{
    std::vector<T> out;
    for (const auto& piece : splitNonEmpty(value, separator)) {
        out.push_back(parse<T>(piece).value_or(defValue));
    }
    return out;
}

// The list is kept as one text split at the commas, as it always was; the last two tokens are
// one and two double quotes.
const std::vector<std::string>& badTokens()
{
    // Built on the first call and shared afterwards by ReplaceBadChar and ChkBadChar. The comma is
    // the separator here, so it can't be a token itself.
    static const std::vector<std::string> tokens =
        splitNonEmpty("@@,+,',--,%,^,&,?,(,),<,>,[,],{,},/,\\,;,:,\",\"\"", ",");
    return tokens;
}

} // namespace

// An unreadable or overflowing text gives 0, the same as "0"; a caller that must tell them apart
// can't do so with this method. The four single-value methods below work alike.
int32_t StringUtils::ToInt(std::string_view value)
{
    return parse<int32_t>(value).value_or(0);
}
int64_t StringUtils::ToLong(std::string_view value)
{
    return parse<int64_t>(value).value_or(0);
}
float StringUtils::ToFloat(std::string_view value)
{
    return parse<float>(value).value_or(0.0f);
}
double StringUtils::ToDouble(std::string_view value)
{
    return parse<double>(value).value_or(0.0);
}
int16_t StringUtils::ToShort(std::string_view value)
{
    return parse<int16_t>(value).value_or(0);
}

std::vector<int32_t> StringUtils::ToInts(std::string_view value, std::string_view strSplit, int32_t defValue)
{
    return parseAll(value, strSplit, defValue);
}
std::vector<int64_t> StringUtils::ToLongs(std::string_view value, std::string_view strSplit, int64_t defValue)
{
    return parseAll(value, strSplit, defValue);
}
std::vector<float> StringUtils::ToFloats(std::string_view value, std::string_view strSplit, float defValue)
{
    return parseAll(value, strSplit, defValue);
}
std::vector<double> StringUtils::ToDoubles(std::string_view value, std::string_view strSplit, double defValue)
{
    return parseAll(value, strSplit, defValue);
}
std::vector<int16_t> StringUtils::ToShorts(std::string_view value, std::string_view strSplit, int16_t defValue)
{
    return parseAll(value, strSplit, defValue);
}
std::vector<std::string> StringUtils::ToStrings(std::string_view value, std::string_view strSplit)
{
    return splitNonEmpty(value, strSplit);
}
std::vector<std::string> StringUtils::SplitRemoveEmpty(std::string_view value, std::string_view strSplit)
{
    return splitNonEmpty(value, strSplit);
}

// Unlike SplitRemoveEmpty, this keeps empty pieces, and an empty value gives nullopt instead of an
// empty list. A separator that doesn't occur in the text gives the whole value as the only piece.
std::optional<std::vector<std::string>> StringUtils::SplitString(const std::string& value, const std::string& strSplit)
{
    if (value.empty()) {
        return std::nullopt;
    }
    if (strSplit.empty() || value.find(strSplit) == std::string::npos) {
        return std::vector<std::string>{value};
    }
    // The separator becomes a regular expression, where a bare dot would match every character.
    // Escaped, it splits "a.b" into "a" and "b".
    std::string pattern = Replace(strSplit, ".", "\\.");
    std::regex separator(pattern);
    // The -1 asks for the text between the matches instead of the matches.
    std::vector<std::string> pieces(std::sregex_token_iterator(value.begin(), value.end(), separator, -1),
                                    std::sregex_token_iterator());
    // A separator at the very end leaves an empty last piece, as a regular-expression split does.
    std::smatch last;
    if (std::regex_search(value, last, std::regex("(" + pattern + ")$"))) {
        pieces.emplace_back();
    }
    return pieces;
}

std::string StringUtils::Replace(std::string value, std::string_view oldchar, std::string_view newchar)
{
    // An empty search text would match at every position and the loop would not end.
    if (value.empty() || oldchar.empty()) {
        return value;
    }
    // The search goes on behind the inserted text, so a replacement that contains the search text
    // is not replaced again. SplitString relies on this when it turns "." into "\.".
    for (size_t at = value.find(oldchar); at != std::string::npos; at = value.find(oldchar, at + newchar.size())) {
        value.replace(at, oldchar.size(), newchar);
    }
    return value;
}

std::string StringUtils::ReplaceBadChar(std::string value)
{
    for (const auto& token : badTokens()) {
        value = Replace(std::move(value), token, "");
    }
    return value;
}

bool StringUtils::ChkBadChar(std::string_view value)
{
    for (const auto& token : badTokens()) {
        if (value.find(token) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Each suffix whose power of 1000 is not above the value overwrites the text of the one before, so
// the largest wins. 1234567 with one place passes through "1234567" and "1234.6K" and ends as
// "1.2M", since a billion is above it.
std::string StringUtils::FormatCoin(int64_t value, int decimalPlaces)
{
    static constexpr std::array<const char*, 6> suffixes = {"", "K", "M", "B", "T", "Q"};
    decimalPlaces = std::clamp(decimalPlaces, 0, 15);
    // This plain text stays for zero and negative values, because even the first power, 1, is
    // above them: -5000 gives "-5000".
    std::string text = std::to_string(value);
    double power = 1.0;
    for (const char* suffix : suffixes) {
        if (power <= static_cast<double>(value)) {
            // Scaling brings the last kept digit to the units place, where nearbyint rounds. 1250
            // with one place is 1.25, then 12.5, which goes to the even 12 and gives "1.2K".
            double scale = std::pow(10.0, decimalPlaces);
            // nearbyint follows the default rounding mode: to nearest, ties to even.
            double rounded = std::nearbyint(static_cast<double>(value) / power * scale) / scale;
            std::string number = fmt::format("{:.{}f}", rounded, std::max(decimalPlaces, 0));
            // Only zeros behind a decimal point may go: "1.50" becomes "1.5" and "2.00" becomes
            // "2." and then "2". Without this test, "100" at zero places would shrink to "1".
            if (number.find('.') != std::string::npos) {
                number.erase(number.find_last_not_of('0') + 1);
                if (number.back() == '.') {
                    number.pop_back();
                }
            }
            text = number + suffix;
        }
        power *= 1000.0;
    }
    return text;
}

// Stricter than ToInt: blanks and a leading "+" give the default, as does anything longer than 10
// characters.
int32_t StringUtils::StrToInt(std::string_view strValue, int32_t defValue)
{
    if (strValue.empty() || strValue.size() > 10) {
        return defValue;
    }
    // Ten characters must start with 0 or 1, which keeps the number at 1999999999 or less, inside
    // int32_t. A minus sign sorts before "0", so a negative number may have at most eight digits.
    if (strValue.size() == 10 && (strValue[0] < '0' || strValue[0] > '1')) {
        return defValue;
    }
    static const std::regex pattern("^([-]|[0-9])[0-9]*$");
    // The pattern accepts a lone "-", hence the separate test.
    if (strValue == "-" || !std::regex_match(strValue.begin(), strValue.end(), pattern)) {
        return defValue;
    }
    return parse<int32_t>(strValue).value_or(defValue);
}

Json::DateTime StringUtils::StrToDateTime(const Platform::Core::Object& strValue, Json::DateTime defValue)
{
    if (strValue.IsNull()) {
        return defValue;
    }
    std::string text = Platform::Core::Convert::ToText(strValue);
    if (text.size() > 20) {
        return defValue;
    }
    // Dates are read in the "C" form, whatever the process locale: "/" may stand for "-", a blank
    // for the "T", and the time or its seconds may be left out.
    if (text.size() >= 10 && text[4] == '/' && text[7] == '/') {
        text[4] = text[7] = '-';
    }
    // The length tells which parts are there: 10 characters are a date alone and grow to 19 here,
    // while 16 end at the minutes and get their seconds below. The blank must already be a "T"
    // when the text is parsed.
    if (text.size() == 10) {
        text += "T00:00:00";
    } else if (text.size() > 10 && text[10] == ' ') {
        text[10] = 'T';
    }
    if (text.size() == 16) {
        text += ":00";
    }
    return Json::detail::ParseDate(text).value_or(defValue);
}

bool StringUtils::IsPhoneNumber(const std::string& value)
{
    static const std::regex pattern("^1[3-9][0-9]{9}$");
    return std::regex_match(value, pattern);
}

// Only the shape is tested, 15 digits or 17 digits with a digit or X behind them; no check digit
// is computed.
bool StringUtils::IsIdentityNumber(const std::string& value)
{
    static const std::regex pattern("^([0-9]{15}|[0-9]{17}[0-9Xx])$");
    return std::regex_match(value, pattern);
}

// The host needs at least one dot, and none of its labels may begin or end with a hyphen.
bool StringUtils::IsValidEmail(const std::string& value)
{
    static const std::regex pattern(
        R"(^[\w.+\-]+@[A-Za-z0-9](?:[A-Za-z0-9\-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9\-]*[A-Za-z0-9])?)+$)");
    return std::regex_match(value, pattern);
}

// A digit has to come first, so "-5" and ".5" are refused, while "5." passes.
bool StringUtils::IsNumber(const std::string& value)
{
    static const std::regex pattern(R"(^([0-9])[0-9]*(\.\w*)?$)");
    return std::regex_match(value, pattern);
}

// Takes lower-case http or https, a host with at least one dot, and an optional path that begins
// with a slash. A port has no place in the pattern and gives false.
bool StringUtils::IsURL(const std::string& value)
{
    // The hyphens are escaped: std::regex reads "[\w-" as the start of a range.
    static const std::regex pattern(R"(^http(s)?://([\w\-]+\.)+[\w\-]+(/[\w\- ./?%&=]*)?$)");
    return std::regex_match(value, pattern);
}

// Only the first character changes: "ABC" becomes "aBC". The text is taken by value, so the
// caller's own stays as it was.
std::string StringUtils::ToLowerCase(std::string value)
{
    if (!value.empty()) {
        value[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
    }
    return value;
}

// Digits and "_" pass the test but have no upper case, so only a letter changes: "name" becomes
// "Name" and "_name" stays.
std::string StringUtils::ToUpperFirst(std::string value)
{
    if (!value.empty() && (std::isalnum(static_cast<unsigned char>(value[0])) || value[0] == '_')) {
        value[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
    }
    return value;
}

std::string StringUtils::ToToLowerFirst(std::string value)
{
    if (!value.empty() && (std::isalnum(static_cast<unsigned char>(value[0])) || value[0] == '_')) {
        value[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
    }
    return value;
}

} // namespace HotfixFramework::Runtime
