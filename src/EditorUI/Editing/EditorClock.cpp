// Date names and the clock text.
#include "EditorUI/Editing/EditorClock.h"

namespace KestrinEngine::EditorClock {

std::string MonthName(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The range is tested before the array is read, so -1 or 12 gives an empty string instead of a
    // read past the names.
    return month >= 0 && month < 12 ? names[month] : "";
}

std::string WeekdayName(int weekday)
{
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return weekday >= 0 && weekday < 7 ? names[weekday] : "";
}

std::string ClockText(int hour, int minute)
{
    // Neither number is checked or padded, and the half of the day is not written: 23 and 5 give
    // "11_5", just as 11 and 5 do.
    return std::to_string(hour > 12 ? hour - 12 : hour) + "_" + std::to_string(minute);
}

} // namespace KestrinEngine::EditorClock
