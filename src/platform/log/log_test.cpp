/*
 * Checks the shared log through its public calls: a listener counts lines, then a flood pushes
 * early ones out. The log is global, so the test silences and clears it first.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

TEST(LogTest, KeepsRecentLinesWithTheirLevelsForTests) {
    Log::SetEcho(false);
    Log::Clear();
    int seen = 0;
    Subscription s = Log::OnLine().Subscribe([&](const LogLine&) { ++seen; });
    Log::Info("saved");
    Log::Warning("slow frame");
    Log::Error("bad save moved aside");
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "moved aside"));
    EXPECT_FALSE(Log::Contains(LogLevel::Info, "moved aside"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_STREQ(LogLevelTitle(Log::Lines().front().level), "INFO");
    EXPECT_STREQ(LogLevelTitle(LogLevel::Warning), "WARNING");
    EXPECT_STREQ(LogLevelTitle(LogLevel::Error), "ERROR");

    // Writes MAX_LINES + 5 lines after the three above, so those three and numbers 0 to 4 drop
    // out.
    for (size_t i = 0; i < Log::MAX_LINES + 5; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(Log::Lines().size(), Log::MAX_LINES);
    EXPECT_EQ(Log::Lines().back().message, "line " + std::to_string(Log::MAX_LINES + 4));
    EXPECT_FALSE(Log::Contains("bad save")) << "the oldest lines go first";
}
