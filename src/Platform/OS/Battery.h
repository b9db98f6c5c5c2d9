// The battery's charge as the editor's back window shows it, from SDL's power information. A machine without
// a battery, or whose remaining time is unknown, has no reading. KESTRIN_BATTERY_PERCENT, when set to a
// number from 0 to 100, stands in for the battery (a test switch); "none" stands for a machine without one.
#pragma once

#include <optional>

namespace KestrinEngine::Platform {

// The charge in percent while SDL reports a remaining time; nothing otherwise.
std::optional<int> BatteryPercent();

} // namespace KestrinEngine::Platform
