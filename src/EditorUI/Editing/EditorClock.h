// The names of dates and the clock text the editor writes into report time stamps and backup names:
// "Jan" .. "Dec", "Sun" .. "Sat", and the hour on a 12-hour dial (0 stays 0, 13 to 23 lose 12), "_" and the
// minute, both without leading zeros (12:05 is "12_5", 13:05 "1_5", 00:30 "0_30").
#pragma once

#include <string>

namespace KestrinEngine::EditorClock {

// Month 0 to 11; "" outside.
std::string MonthName(int month);
// Day 0 (Sunday) to 6; "" outside.
std::string WeekdayName(int weekday);
std::string ClockText(int hour, int minute);

} // namespace KestrinEngine::EditorClock
