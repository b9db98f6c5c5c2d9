// Sample: decoded audio held in memory as interleaved 32-bit float stereo at the mixer's rate (48 kHz),
// read from WAV (SDL) or Ogg Vorbis (libvorbis; every link of a chained file, one after the other) files,
// or generated (a sine tone, silence).
// A sample never changes after it is made, so the mixer may read it while the main thread holds it.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace KestrinEngine::AudioLayer {

class Sample {
public:
    // Decodes a ".wav" or ".ogg" file. On failure the result says what kind of failure it was, the sample is null
    // and a warning (Mixer::Warn) names the file and the reason. A damaged file gives what can be read of it, with
    // a warning that names the file, the damage and, where the sound stops early, the time it reached; a WAV file
    // with an empty data chunk is a sound of no length. A chained Ogg file whose later link cannot be read gives
    // the links before it, with a warning.
    static std::shared_ptr<const Sample> LoadFile(const std::filesystem::path& path, Result* result);
    // A sine tone of `hz` with peak `amplitude`, `milliseconds` long, the same on both channels.
    static std::shared_ptr<const Sample> Tone(float hz, int milliseconds, float amplitude);
    static std::shared_ptr<const Sample> Silence(int milliseconds);
    // Interleaved stereo frames already at the mixer's rate.
    static std::shared_ptr<const Sample> FromFrames(std::vector<float> interleavedStereo);

    size_t FrameCount() const { return data_.size() / kChannels; }
    const float* Frames() const { return data_.data(); }
    int LengthMilliseconds() const { return static_cast<int>(FrameCount() * 1000 / kSampleRate); }

private:
    explicit Sample(std::vector<float> data) : data_(std::move(data)) { }
    std::vector<float> data_;
};

} // namespace KestrinEngine::AudioLayer
