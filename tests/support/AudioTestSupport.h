// Helpers for audio tests: offline mixing into a buffer and RMS measurement.
#pragma once

#include "Platform/Audio/Studio/System.h"
#include "Platform/Audio/System.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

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

// `ogg` with the checksum of every page computed again, so that damage put into its packets passes the page walk.
std::string WithRightChecksums(std::string ogg);
// A copy of the Ogg Vorbis file `ogg` whose set-up header (the stream's third packet) is damaged where the
// decoder reads its first codebook, with every page checksum made right again: the page walk finds nothing
// wrong, and only the decoder can tell.
std::string WithDamagedSetupHeader(const std::string& ogg);

// Makes audio systems created in its lifetime mix offline, and restores the default afterwards.
class OfflineAudio {
public:
    OfflineAudio();
    ~OfflineAudio();
};

} // namespace KestrinTest
