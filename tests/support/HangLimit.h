// Test support: how long a test lets something run before it calls it hung. A limit written in a test is what a
// quiet machine's release build needs, with plenty to spare; it is stretched for the sanitizer build, which runs
// several times slower, and by KESTRIN_TEST_TIME_FACTOR for a machine that is slow or busy. A limit only
// catches a hang: what a test checks never depends on how fast the machine is.
#pragma once

#include <chrono>

namespace KestrinTest {

// What every limit is multiplied by: the build's own factor (KESTRIN_SANITIZER_TIME_FACTOR in the sanitizer
// build, else 1) times KESTRIN_TEST_TIME_FACTOR, a whole number from 1 (anything else counts as 1).
int TimeFactor();

// `limit` stretched by TimeFactor.
std::chrono::milliseconds HangLimit(std::chrono::milliseconds limit);

} // namespace KestrinTest
