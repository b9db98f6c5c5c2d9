// HangLimit: the factor comes from the build and the environment once per test process.
#include "HangLimit.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace KestrinTest {

namespace {

int EnvironmentFactor()
{
    const char* text = std::getenv("KESTRIN_TEST_TIME_FACTOR");
    if (text == nullptr)
        return 1;
    int factor = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, factor);
    return error == std::errc() && stop == end && factor >= 1 ? factor : 1;
}

} // namespace

int TimeFactor()
{
    static const int factor = KESTRIN_BUILD_TIME_FACTOR * EnvironmentFactor();
    return factor;
}

std::chrono::milliseconds HangLimit(std::chrono::milliseconds limit)
{
    return limit * TimeFactor();
}

} // namespace KestrinTest
