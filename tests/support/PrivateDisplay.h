// Test support: an X server of the test's own (Xvfb, 1920 x 1080, 24 bits), for whole-program tests that send
// keys and pointer motion, so that programs of tests running at the same time on the shared display never
// receive them. The server is stopped when the object goes.
#pragma once

#include <string>
#include <sys/types.h>

namespace KestrinTest {

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":<number>", or empty when the server could not be started.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

} // namespace KestrinTest
