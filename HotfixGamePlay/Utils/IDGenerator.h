// Process-wide 64-bit instance ids for recruited teams, pooled objects and save entry keys: bits
// 0 to 17 hold the low 18 bits of the running game's application id, bits 18 and up a counter that
// starts at 1 with the process and is never stored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace HotfixGamePlay::Utils {

class IDGenerator
{
public:
    // The application id used by every id generated after it.
    static void SetAppId(int32_t appId);
    static int64_t GenerateInstanceId();
    // The application-id part of an id (its low 18 bits).
    static int32_t GetAppId(int64_t v);

    // "Save_{0}" with a new instance id, drawing again while `isUsed` says an existing slot has
    // that key: the counter restarts with every process, so a plain new id can repeat a key a
    // slot of an earlier run still holds.
    static std::string GenerateEntryKey(const std::function<bool(std::string_view)>& isUsed);
};

} // namespace HotfixGamePlay::Utils
