// Time stamps and clock texts.
#include "HotfixFramework.Runtime/Utils/TimeUtils.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace HotfixFramework::Runtime {

namespace {

DateTime origin(int timeZone)
{
    if (timeZone < 0 || timeZone > 23) {
        throw std::out_of_range("TimeUtils: hour " + std::to_string(timeZone) + " is outside 0 to 23");
    }
    using namespace std::chrono;
    return DateTime(milliseconds(0)) + hours(timeZone);
}

// A time-zone id names a file inside the database: letters, digits and "_+-" in "/"-separated
// parts, none of them "." or "..".
bool isZoneId(const std::string& id)
{
    if (id.empty() || id.size() > 255 || id.front() == '/' || id.back() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= id.size()) {
        size_t end = id.find('/', start);
        if (end == std::string::npos) {
            end = id.size();
        }
        std::string_view part(id.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char c : part) {
            bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '+' || c == '.';
            if (!ok) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

int64_t readBigEndian(const std::string& bytes, size_t offset, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    // Sign-extend the 4-byte fields.
    if (width == 4) {
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    return static_cast<int64_t>(value);
}

// The standard offset in seconds of a TZif file: the offset of the latest non-summer local time
// type in force by now (or the first non-summer type when no transition has passed).
int32_t standardOffsetOf(const std::string& bytes, const std::string& file)
{
    auto fail = [&file](const std::string& why) -> std::runtime_error {
        return std::runtime_error("TimeUtils: time-zone file " + file + ": " + why);
    };
    constexpr size_t kHeader = 44;
    if (bytes.size() < kHeader || bytes.compare(0, 4, "TZif") != 0) {
        throw fail("not a TZif file");
    }
    // Counts: UT/local indicators, standard/wall indicators, leap seconds, transitions, local time
    // types, designation characters. The version 1 block (32-bit times) is enough here.
    auto count = [&bytes](int index) { return static_cast<size_t>(readBigEndian(bytes, 20 + 4 * index, 4)); };
    size_t timeCount = count(3);
    size_t typeCount = count(4);
    size_t charCount = count(5);
    if (typeCount == 0 || typeCount > 256 || timeCount > 100000 || charCount > 100000) {
        throw fail("implausible counts");
    }
    size_t transitions = kHeader;
    size_t indices = transitions + 4 * timeCount;
    size_t types = indices + timeCount;
    if (bytes.size() < types + 6 * typeCount) {
        throw fail("shorter than its counts say");
    }
    auto typeOffset = [&](size_t type) { return static_cast<int32_t>(readBigEndian(bytes, types + 6 * type, 4)); };
    auto typeIsDst = [&](size_t type) { return bytes[types + 6 * type + 4] != 0; };

    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (size_t i = timeCount; i-- > 0;) {
        if (readBigEndian(bytes, transitions + 4 * i, 4) > now) {
            continue;
        }
        size_t type = static_cast<uint8_t>(bytes[indices + i]);
        if (type >= typeCount) {
            throw fail("a transition names a missing local time type");
        }
        if (!typeIsDst(type)) {
            return typeOffset(type);
        }
    }
    for (size_t type = 0; type < typeCount; ++type) {
        if (!typeIsDst(type)) {
            return typeOffset(type);
        }
    }
    return typeOffset(0);
}

} // namespace

int TimeUtils::GetTimeZone(const std::string& timeZoneStr)
{
    const char* dir = std::getenv("TZDIR");
    return GetTimeZone(timeZoneStr, dir && *dir ? std::filesystem::path(dir) : "/usr/share/zoneinfo");
}

int TimeUtils::GetTimeZone(const std::string& timeZoneStr, const std::filesystem::path& zoneInfoDir)
{
    if (!isZoneId(timeZoneStr)) {
        throw std::invalid_argument("TimeUtils: '" + timeZoneStr + "' is not a time-zone id");
    }
    auto file = zoneInfoDir / timeZoneStr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw std::invalid_argument("TimeUtils: the time zone '" + timeZoneStr + "' is not known (no " + file.string() +
                                    ")");
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        throw std::runtime_error("TimeUtils: cannot read " + file.string());
    }
    // Whole hours, cut toward zero: +05:30 gives 5, -03:30 gives -3.
    return standardOffsetOf(bytes, file.string()) / 3600;
}

DateTime TimeUtils::TimeStamp2DateTime(int64_t timeStamp, int timeZone, bool isSecond)
{
    using namespace std::chrono;
    return origin(timeZone) + (isSecond ? milliseconds(seconds(timeStamp)) : milliseconds(timeStamp));
}

int64_t TimeUtils::DateTime2TimeStamp(DateTime now, int timeZone, bool getSecond)
{
    using namespace std::chrono;
    milliseconds span = now - origin(timeZone);
    return getSecond ? duration_cast<seconds>(span).count() : span.count();
}

std::string TimeUtils::ToTimeString(double time, int strType)
{
    auto s = static_cast<int64_t>(time);
    auto ms = static_cast<int64_t>((time - static_cast<double>(s)) * 1000.0);
    int64_t h = s / 3600;
    int64_t m = (s % 3600) / 60;
    int64_t sec = s % 60;
    switch (strType) {
    case 1:
        return fmt::format("{:02d}:{:02d}:{:02d}.{:03d}", h, m, sec, ms);
    case 2:
        return fmt::format("{:02d}:{:02d}:{:02d}", h, m, sec);
    case 3:
        return fmt::format("{:02d}:{:02d}", h, m);
    case 4:
        return fmt::format("{:02d}:{:02d}.{:03d}", m, sec, ms);
    case 5:
        return fmt::format("{:02d}:{:02d}", m, sec);
    case 6:
        return fmt::format("{:02d}.{:03d}", sec, ms);
    default:
        return {};
    }
}

} // namespace HotfixFramework::Runtime
