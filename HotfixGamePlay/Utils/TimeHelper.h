// The client's wall clock since 1970-01-01 00:00:00 UTC.
#pragma once

#include <cstdint>

namespace HotfixGamePlay::Utils {

class TimeHelper
{
public:
    // Milliseconds.
    static int64_t ClientNow();
    // Whole seconds.
    static int64_t ClientNowSeconds();
    // The same as ClientNow.
    static int64_t Now() { return ClientNow(); }
};

} // namespace HotfixGamePlay::Utils
