// The nesting bound of the JSON texts the program reads: a text nested deeper than the bound is
// refused as the library's parse error before any value is built, brackets inside texts don't
// count, and a text within the bound reads as the library reads it.
#include "Platform/Core/JsonText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using Platform::Core::JsonText::CheckNesting;
using Platform::Core::JsonText::MaxNesting;
using Platform::Core::JsonText::Parse;
using Platform::Core::JsonText::TooDeepAt;

std::string nested(int levels, const std::string& open = "[", const std::string& close = "]",
                   const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonTextTest, ATextDeeperThanTheBoundIsFoundWhereItPassesIt)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::optional<std::size_t> at;
    };
    const std::string objects = nested(MaxNesting + 1, "{\"a\":", "}", "1");
    const Case cases[] = {
        {"at the bound", nested(MaxNesting), std::nullopt},
        {"one past the bound", nested(MaxNesting + 1), MaxNesting},
        {"objects one past", objects, objects.rfind('{')},
        {"a hundred thousand levels", nested(100000), MaxNesting},
        {"deep only inside a text", "[\"" + std::string(1000, '[') + "\"]", std::nullopt},
        {"an escaped quote does not end the text", "[\"\\\"" + std::string(1000, '{') + "\"]", std::nullopt},
        {"an escaped backslash does", "[\"\\\\\"" + nested(MaxNesting) + "]", 5u + MaxNesting - 1},
        {"closing brackets too many", "]]]]" + nested(MaxNesting), std::nullopt},
        {"side by side, each within", nested(MaxNesting) + nested(MaxNesting), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TooDeepAt(c.text), c.at) << c.name;
    }
    EXPECT_EQ(TooDeepAt(nested(3), 2), 2u) << "a bound of its own";
}

TEST(JsonTextTest, ATextTooDeepIsTheLibrarysParseErrorNamingTheBoundAndByte)
{
    try {
        Parse(nested(100000));
        FAIL() << "a text nested 100000 levels was read";
    } catch (const nlohmann::json::parse_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("deeper than 64 levels"), std::string::npos) << message;
        EXPECT_NE(message.find("at byte 65"), std::string::npos) << message;
        EXPECT_EQ(e.byte, 65u);
    }
    std::istringstream in(nested(MaxNesting + 1, "{\"a\":", "}", "1"));
    EXPECT_THROW(Parse<nlohmann::ordered_json>(in), nlohmann::json::parse_error);
    EXPECT_NO_THROW(CheckNesting(nested(MaxNesting)));

    // Within the bound the text reads as the library reads it, errors included.
    EXPECT_EQ(Parse("{\"a\": [1, {\"b\": \"[[\"}]}"), nlohmann::json::parse("{\"a\": [1, {\"b\": \"[[\"}]}"));
    EXPECT_THROW(Parse("[1,"), nlohmann::json::parse_error);
    EXPECT_EQ(Parse(nested(MaxNesting)).dump().size(), 2u * MaxNesting);
}

} // namespace
