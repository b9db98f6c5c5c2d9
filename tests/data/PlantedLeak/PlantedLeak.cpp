// A library that leaks one allocation as it is loaded. The program tests preload it into a run of the sanitizer
// build to show that a leak the suppressions do not name fails the run.
#include <cstdlib>
#include <cstring>

namespace {

void* volatile lastAllocation = nullptr;

__attribute__((constructor)) void LeakOneAllocation()
{
    void* block = std::malloc(77);
    std::memset(block, 0x5a, 77);
    lastAllocation = block;
    lastAllocation = nullptr;
}

} // namespace
