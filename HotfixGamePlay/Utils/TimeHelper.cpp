// The wall clock in Unix units.
#include "HotfixGamePlay/Utils/TimeHelper.h"

#include <chrono>

namespace HotfixGamePlay::Utils {

// Reads the system clock in two units, with fractions cut off; an adjustment of that clock can
// make a later result smaller.
int64_t TimeHelper::ClientNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t TimeHelper::ClientNowSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace HotfixGamePlay::Utils
