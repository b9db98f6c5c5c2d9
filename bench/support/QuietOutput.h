// Standard output sent nowhere while the object lives, so that a benchmark's report stays readable while the
// engines it runs print their start-up lines.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace KestrinBench {

class QuietOutput {
public:
    QuietOutput() : saved_(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved_;
};

} // namespace KestrinBench
