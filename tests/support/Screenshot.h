// The screenshot that a whole-program run wrote (the KESTRIN_SCREENSHOT_AFTER_FRAMES switch), read back as
// RGB pixels for picture checks.
#pragma once

#include "support/ProgramRunner.h"

#include <filesystem>
#include <vector>

namespace KestrinTest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Channels of the pixel x from the left, y from the top.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    int Brightest(int x, int y) const;
};

// The one screenshot the run wrote into the Idrazel folder of its Pictures folder; false when there is not
// exactly one or it cannot be read.
bool ReadScreenshot(const ProgramRunner& runner, Picture& picture);

// The picture file at `path`; false when it cannot be read.
bool ReadPicture(const std::filesystem::path& path, Picture& picture);

} // namespace KestrinTest
