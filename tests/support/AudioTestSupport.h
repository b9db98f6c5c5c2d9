// Helpers for audio tests: offline mixing into a buffer and RMS measurement.
#pragma once

#include "Platform/Audio/Studio/System.h"
#include "Platform/Audio/System.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <vector>

namespace KestrinTest {

// Interleaved stereo frames mixed offline for `milliseconds`.
std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::System& system, int milliseconds);
std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::Studio::System& system, int milliseconds);

// The RMS of the left channel of `frames` (interleaved stereo); 0 for an empty buffer.
double Rms(const std::vector<float>& frames);

// The RMS of a sine of peak `amplitude`.
double SineRms(double amplitude);

// Makes audio systems created in its lifetime mix offline, and restores the default afterwards.
class OfflineAudio {
public:
    OfflineAudio();
    ~OfflineAudio();
};

} // namespace KestrinTest
