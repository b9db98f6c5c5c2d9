// The battery reading and its test stand-in.
#include "Platform/OS/Battery.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;

// Sets KESTRIN_BATTERY_PERCENT in place of a real battery and compares what BatteryPercent
// returns: whole numbers from 0 to 100 come back unchanged, while "none", 150, -3 and "12%" give
// no value.
TEST(Battery, TheStandInGivesThePercentOrNoBattery)
{
    struct Case {
        const char* value;
        std::optional<int> percent;
    };
    for (const Case& c : {Case{"9", 9}, Case{"0", 0}, Case{"100", 100}, Case{"none", std::nullopt},
                          Case{"150", std::nullopt}, Case{"-3", std::nullopt}, Case{"12%", std::nullopt}}) {
        ScopedEnvironment environment;
        environment.Set("KESTRIN_BATTERY_PERCENT", c.value);
        EXPECT_EQ(BatteryPercent(), c.percent) << c.value;
    }
}
