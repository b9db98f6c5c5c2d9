// Test entry point: keeps SDL quiet and headless-friendly for every test binary.
#include <gtest/gtest.h>

#include <cstdlib>

// In sanitizer builds: the leak checker's walk of dynamic TLS at exit crashes now and then on records the GL
// driver (Mesa llvmpipe) leaves behind, failing a passing test. The driver's dynamic TLS is not needed as a
// root (its allocations are suppressed in tests/lsan.supp), so the walk leaves it out.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    // Tests never open a real sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
