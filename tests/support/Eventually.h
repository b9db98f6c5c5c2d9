// Test support: waits for something another process or thread brings about (a file written, a child
// collected), checking it every few milliseconds under a generous limit that HangLimit stretches, so that a
// slow or busy machine never fails a test on time alone.
#pragma once

#include "HangLimit.h"

#include <chrono>
#include <functional>
#include <thread>

namespace KestrinTest {

// True as soon as `condition` holds; false when the stretched limit passed first.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + HangLimit(limit);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace KestrinTest
