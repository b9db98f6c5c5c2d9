// Helpers for audio tests: offline mixing into a buffer, RMS measurement and temporary bank files.
#pragma once

#include "Platform/Audio/Studio/System.h"
#include "Platform/Audio/System.h"

#include <filesystem>
#include <string>
#include <vector>

namespace KestrinTest {

// Interleaved stereo frames mixed offline for `milliseconds`.
std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::System& system, int milliseconds);
std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::Studio::System& system, int milliseconds);

// The RMS of the left channel of `frames` (interleaved stereo); 0 for an empty buffer.
double Rms(const std::vector<float>& frames);

// The RMS of a sine of peak `amplitude`.
double SineRms(double amplitude);

// A folder below the system's temporary folder, emptied when made and removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` to `name` inside the folder and gives the file's path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// Makes audio systems created in its lifetime mix offline, and restores the default afterwards.
class OfflineAudio {
public:
    OfflineAudio();
    ~OfflineAudio();
};

// Runs the test from another working directory, and returns to the old one afterwards.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& folder);
    ~ScopedWorkingDirectory();

private:
    std::filesystem::path previous_;
};

} // namespace KestrinTest
