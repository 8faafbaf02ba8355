// The table file reader and writer against the format's worked encodings, bounds and damage.
#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "HotfixCommon/Config/ConfigByteWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cfg {
namespace {

using Bytes = std::vector<uint8_t>;

ConfigByteBuffer bufferOf(Bytes bytes)
{
    return ConfigByteBuffer(std::move(bytes), "test.bytes");
}

struct IntCase
{
    int32_t value;
    Bytes bytes;
};

TEST(ConfigByteBufferTest, IntsEncodeShortestAndDecode)
{
    const std::vector<IntCase> cases = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x80}},
        {300, {0x81, 0x2C}},
        {16383, {0xBF, 0xFF}},
        {16384, {0xC0, 0x40, 0x00}},
        {2097151, {0xDF, 0xFF, 0xFF}},
        {2097152, {0xE0, 0x20, 0x00, 0x00}},
        {268435455, {0xEF, 0xFF, 0xFF, 0xFF}},
        {268435456, {0xF0, 0x10, 0x00, 0x00, 0x00}},
        {2147483647, {0xF0, 0x7F, 0xFF, 0xFF, 0xFF}},
        {-1, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<int32_t>::min(), {0xF0, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        ConfigByteWriter writer;
        writer.WriteInt(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes) << "writing " << c.value;
        auto buffer = bufferOf(c.bytes);
        EXPECT_EQ(buffer.ReadInt(), c.value) << "reading " << c.value;
        EXPECT_EQ(buffer.Remaining(), 0u);
    }
}

TEST(ConfigByteBufferTest, LongerFormsThanNeededAreAccepted)
{
    const std::vector<IntCase> cases = {
        {5, {0x80, 0x05}},
        {5, {0xC0, 0x00, 0x05}},
        {5, {0xE0, 0x00, 0x00, 0x05}},
        {42, {0xF5, 0x00, 0x00, 0x00, 0x2A}}, // low nibble of the five-byte form is ignored
        {42, {0xFF, 0x00, 0x00, 0x00, 0x2A}},
    };
    for (const auto& c : cases) {
        auto buffer = bufferOf(c.bytes);
        EXPECT_EQ(buffer.ReadInt(), c.value);
        EXPECT_EQ(buffer.Position(), c.bytes.size());
    }
}

TEST(ConfigByteBufferTest, FloatsAreLittleEndianBinary32)
{
    ConfigByteWriter writer;
    writer.WriteFloat(1.0f);
    writer.WriteFloat(-2.5f);
    EXPECT_EQ(writer.Bytes(), (Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0}));
    auto buffer = bufferOf(writer.Bytes());
    EXPECT_EQ(buffer.ReadFloat(), 1.0f);
    EXPECT_EQ(buffer.ReadFloat(), -2.5f);

    auto special = bufferOf({0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x80, 0xFF});
    EXPECT_TRUE(std::isnan(special.ReadFloat()));
    EXPECT_EQ(special.ReadFloat(), -std::numeric_limits<float>::infinity());
}

TEST(ConfigByteBufferTest, StringsAndListsBothWays)
{
    struct Case
    {
        std::string text;
        Bytes bytes;
    };
    const std::vector<Case> strings = {
        {"abc", {0x03, 0x61, 0x62, 0x63}}, {"", {0x00}}, {"\xE4\xB8\xAD", {0x03, 0xE4, 0xB8, 0xAD}}, // 中
    };
    for (const auto& c : strings) {
        ConfigByteWriter writer;
        writer.WriteString(c.text);
        EXPECT_EQ(writer.Bytes(), c.bytes);
        auto buffer = bufferOf(c.bytes);
        EXPECT_EQ(buffer.ReadString(), c.text);
        EXPECT_EQ(buffer.Remaining(), 0u);
    }

    ConfigByteWriter writer;
    writer.WriteIntList({7, 300});
    writer.WriteIntList({});
    EXPECT_EQ(writer.Bytes(), (Bytes{0x02, 0x07, 0x81, 0x2C, 0x00}));
    auto buffer = bufferOf(writer.Bytes());
    EXPECT_EQ(buffer.ReadIntList(), (std::vector<int32_t>{7, 300}));
    EXPECT_TRUE(buffer.ReadIntList().empty());
}

TEST(ConfigByteBufferTest, NonPositiveStringLengthReadsOnlyTheLength)
{
    auto buffer = bufferOf({0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61});
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.Position(), 5u);
    auto zero = bufferOf({0x00, 0x61});
    EXPECT_EQ(zero.ReadString(), "");
    EXPECT_EQ(zero.Position(), 1u);
}

TEST(ConfigByteBufferTest, MalformedUtf8BecomesReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case
    {
        Bytes bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{'a', 0xFF, 'b'}, "a" + fffd + "b"},
        {{0xC0, 0xAF}, fffd + fffd},                           // overlong: both bytes invalid
        {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},              // surrogate
        {{0xE4, 0xB8}, fffd},                                  // truncated sequence: one replacement
        {{0xE4, 0xB8, 'x'}, fffd + "x"},                       // missing last continuation byte
        {{0xF4, 0x90, 0x80, 0x80}, fffd + fffd + fffd + fffd}, // above U+10FFFF
        {{0xEF, 0xBB, 0xBF, 'a'},
         "\xEF\xBB\xBF"
         "a"},                                          // a byte-order mark is kept
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"}, // four-byte sequence stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size()), c.text);
    }
}

// Long Chinese runs are checked several characters at a time: a fault anywhere in or after such
// a run, and the leads whose second byte is narrower (E0, ED), come out as they do one by one.
TEST(ConfigByteBufferTest, MalformedUtf8InsideLongChineseTextIsFoundWherever)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string run = "江湖中常见的兵器铸造"; // ten three-byte characters
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {run, run},
        {run + "\xFF" + run, run + fffd + run},
        {"江\xFF" + run, "江" + fffd + run},
        {"江湖\xE4\x41湖" + run, "江湖" + fffd + "A湖" + run},        // second byte not a continuation
        {"江湖\xE4\xB8\x41" + run, "江湖" + fffd + "A" + run},        // third byte not one
        {run + "\xE0\xA0\x80" + run, run + "\xE0\xA0\x80" + run},     // U+0800: E0 with A0 stays
        {run + "\xED\x9F\xBF" + run, run + "\xED\x9F\xBF" + run},     // U+D7FF: ED with 9F stays
        {run + "\xE0\x80\x80" + run, run + fffd + fffd + fffd + run}, // overlong
        {run + "\xED\xA0\x80" + run, run + fffd + fffd + fffd + run}, // surrogate
        {run + "\xE4\xB8", run + fffd},                               // cut short at the end
        {"江湖中\xE4\xB8", "江湖中" + fffd},                          // ...with under eight bytes left
        {run + "ab" + run, run + "ab" + run},
    };
    for (const auto& c : cases) {
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(DecodeUtf8(data, c.bytes.size()), c.text) << c.bytes;
    }
}

TEST(ConfigByteBufferTest, ReadsPastTheEndFailWithTheOffset)
{
    // A lone FF is the first byte of a five-byte form, not -1.
    auto lone = bufferOf({0xFF, 0x00, 0x00});
    try {
        lone.ReadInt();
        FAIL() << "expected a serialization error";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("test.bytes"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("offset 0"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lone.Position(), 0u); // a failed read leaves the position where it was

    auto empty = bufferOf({});
    EXPECT_THROW(empty.ReadInt(), SerializationError);
    auto shortFloat = bufferOf({0x00, 0x00, 0x80});
    EXPECT_THROW(shortFloat.ReadFloat(), SerializationError);
    auto shortString = bufferOf({0x04, 'a', 'b', 'c'});
    EXPECT_THROW(shortString.ReadString(), SerializationError);
    // A length near 2^31 must not wrap around the bounds check.
    auto hugeString = bufferOf({0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 'a'});
    EXPECT_THROW(hugeString.ReadString(), SerializationError);
}

TEST(ConfigByteBufferTest, IntListCountIsClampedAndMayNotBeNegative)
{
    auto clamped = bufferOf({0x03, 0x05, 0x06});
    EXPECT_EQ(clamped.ReadIntList(), (std::vector<int32_t>{5, 6}));

    // A huge count on a short file makes a small list, then fails on the multi-byte element.
    auto hugeCount = bufferOf({0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 0x01, 0x81});
    EXPECT_THROW(hugeCount.ReadIntList(), SerializationError);

    auto negative = bufferOf({0xF0, 0x80, 0x00, 0x00, 0x01});
    EXPECT_THROW(negative.ReadIntList(), OverflowError);
}

TEST(ConfigByteBufferTest, NoDataIsAMissingDataError)
{
    EXPECT_THROW(ConfigByteBuffer(std::shared_ptr<const std::vector<uint8_t>>{}, "tbitem.bytes"), MissingDataError);
}

} // namespace
} // namespace cfg
