// The date names and the clock text of report time stamps and backup names.
#include "EditorUI/Editing/EditorClock.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;

// Clock text is the hour on a twelve-hour dial, an underscore and the minute, neither padded:
// 13:05 gives 1_5, while hours 0 and 12 stay unchanged.
TEST(EditorClock, TheHourOnATwelveHourDialWithoutLeadingZeros)
{
    const struct {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 30, "0_30"}, {12, 5, "12_5"}, {13, 5, "1_5"}, {14, 5, "2_5"}, {23, 59, "11_59"}, {1, 0, "1_0"}};
    for (const auto& c : cases)
        EXPECT_EQ(EditorClock::ClockText(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

TEST(EditorClock, MonthAndWeekdayNames)
{
    // Both count from zero, and an index off either end, 12 or -1 here, gives an empty name.
    EXPECT_EQ(EditorClock::MonthName(0), "Jan");
    EXPECT_EQ(EditorClock::MonthName(11), "Dec");
    EXPECT_EQ(EditorClock::MonthName(12), "");
    EXPECT_EQ(EditorClock::WeekdayName(0), "Sun");
    EXPECT_EQ(EditorClock::WeekdayName(6), "Sat");
    EXPECT_EQ(EditorClock::WeekdayName(-1), "");
}
