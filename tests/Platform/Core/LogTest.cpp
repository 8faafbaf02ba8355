// The engine's log: only an error carries the caller's stack; the lower levels are one line.
#include "Platform/Core/Log.h"

#include <gtest/gtest.h>

namespace {

using Platform::Core::Log;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

TEST(LogTest, OnlyErrorsCarryTheStack)
{
    LogCapture log;
    Log::Info("an info line");
    Log::Warning("a warning");
    Log::Error("an error");
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Type, LogType::Log);
    EXPECT_TRUE(entries[0].StackTrace.empty());
    EXPECT_EQ(entries[1].Type, LogType::Warning);
    EXPECT_TRUE(entries[1].StackTrace.empty()) << entries[1].StackTrace;
    EXPECT_EQ(entries[2].Type, LogType::Error);
    EXPECT_FALSE(entries[2].StackTrace.empty());
}

} // namespace
