/*
 * Checks TickTimeText against a table of tick times and their expected texts.
 */
#include "ui/task_element_ui.h"

#include <gtest/gtest.h>

namespace {

TEST(TaskElementUITickTime, WritesSecondsMinutesAndHoursAsTheEntryShowsThem) {
    struct Case {
        float tickRate;
        const char* text;
    };
    // 60 and 3600 sit on the borders between units, and 8.5 shows that a fraction is dropped.
    for (const Case& c : {Case{0.0f, "0 second"}, Case{1.0f, "1 second"}, Case{2.0f, "2 seconds"},
                          Case{45.0f, "45 seconds"}, Case{60.0f, "1m 0s"}, Case{90.0f, "1m 30s"},
                          Case{3600.0f, "1h 0m 0s"}, Case{3725.0f, "1h 2m 5s"}, Case{8.5f, "8 seconds"}}) {
        EXPECT_EQ(Velmora::TaskElementUI::TickTimeText(c.tickRate), c.text) << c.tickRate;
    }
}

}  // namespace
