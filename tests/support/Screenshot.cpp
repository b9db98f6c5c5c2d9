/*
 * Finds the single bitmap a program run left below its home folder and decodes it into packed
 * 8-bit RGB, which the pixel accessors index. ReadScreenshot settles which file is meant and
 * leaves the decoding to ReadPicture.
 */
#include "support/Screenshot.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace KestrinTest {

int Picture::Brightest(int x, int y) const
{
    return std::max({At(x, y)[0], At(x, y)[1], At(x, y)[2]});
}

bool ReadScreenshot(const ProgramRunner& runner, Picture& picture)
{
    const std::filesystem::path folder = runner.Home() / "Pictures" / "Idrazel";
    std::vector<std::filesystem::path> shots;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // count check then returns false.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".bmp")
            shots.push_back(entry.path());
    return shots.size() == 1 && ReadPicture(shots.front(), picture);
}

bool ReadPicture(const std::filesystem::path& path, Picture& picture)
{
    int channels = 0;
    // The 3 makes the decoder deliver three channels whatever the file holds, which the index
    // arithmetic of At relies on.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (!pixels)
        return false;
    // The cast makes the whole product a size_t; a 4 by 2 picture copies 24 bytes.
    picture.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(picture.width) * picture.height * 3);
    return true;
}

} // namespace KestrinTest
