// Instance ids.
#include "HotfixGamePlay/Utils/IDGenerator.h"

#include <atomic>

namespace HotfixGamePlay::Utils {

namespace {

std::atomic<int32_t> g_AppId{0};
std::atomic<uint64_t> g_InstanceIdValue{0};

} // namespace

void IDGenerator::SetAppId(int32_t appId)
{
    g_AppId.store(appId, std::memory_order_relaxed);
}

int64_t IDGenerator::GenerateInstanceId()
{
    // fetch_add returns the value before the addition, so the + 1 makes the first counter 1. The
    // addition is atomic, so concurrent callers get different counters even with relaxed ordering.
    uint64_t counter = g_InstanceIdValue.fetch_add(1, std::memory_order_relaxed) + 1;
    // Masking keeps a large or negative application id out of the counter bits. Id 5 with counter
    // 1 gives 5 | 262144 = 262149.
    uint64_t appBits = static_cast<uint32_t>(g_AppId.load(std::memory_order_relaxed)) & 0x3FFFFu;
    return static_cast<int64_t>(appBits | (counter << 18));
}

int32_t IDGenerator::GetAppId(int64_t v)
{
    return static_cast<int32_t>(v & 0x3FFFF);
}

std::string IDGenerator::GenerateEntryKey(const std::function<bool(std::string_view)>& isUsed)
{
    while (true) {
        std::string key = "Save_" + std::to_string(GenerateInstanceId());
        if (!isUsed || !isUsed(key)) {
            return key;
        }
    }
}

} // namespace HotfixGamePlay::Utils
