// Audio test helpers.
#include "AudioTestSupport.h"

#include "Platform/Audio/OggPages.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace KestrinTest {

namespace {

int Frames(int milliseconds)
{
    // Multiplying first matters in integer arithmetic: 30 / 1000 would already be 0. A part of a
    // frame is dropped.
    return milliseconds * KestrinEngine::AudioLayer::kSampleRate / 1000;
}

} // namespace

std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::System& system, int milliseconds)
{
    // Two floats per frame, left then right, while mixOffline is given the count of frames. A
    // failed mix returns an empty vector, not a silent one of full length.
    std::vector<float> out(static_cast<size_t>(Frames(milliseconds)) * 2);
    if (system.mixOffline(out.data(), Frames(milliseconds)) != KestrinEngine::AudioLayer::OK)
        out.clear();
    return out;
}

std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::Studio::System& system, int milliseconds)
{
    std::vector<float> out(static_cast<size_t>(Frames(milliseconds)) * 2);
    if (system.mixOffline(out.data(), Frames(milliseconds)) != KestrinEngine::AudioLayer::OK)
        out.clear();
    return out;
}

double Rms(const std::vector<float>& frames)
{
    if (frames.size() < 2)
        return 0.0;
    double sum = 0.0;
    // Steps over the right channel's samples. For {0.5, 0, -0.5, 0} the sum is 0.5 over 2 frames,
    // and the root of 0.25 is 0.5.
    for (size_t i = 0; i + 1 < frames.size(); i += 2)
        sum += static_cast<double>(frames[i]) * frames[i];
    return std::sqrt(sum / static_cast<double>(frames.size() / 2));
}

double SineRms(double amplitude)
{
    return amplitude / std::sqrt(2.0);
}

std::string WithDamagedSetupHeader(const std::string& ogg)
{
    std::string damaged = ogg;
    // The set-up packet begins with its type 5 and "vorbis", then the codebook count; the first codebook's
    // sync pattern and the start of its code lengths follow.
    const std::size_t setup = damaged.find("\x05vorbis");
    // Without a set-up header the input comes back unchanged, its checksums included.
    if (setup == std::string::npos)
        return damaged;
    // The offset 8 is the type byte, the six letters and the codebook count, which all stay
    // intact; at most the 32 bytes after them are overwritten.
    for (std::size_t at = setup + 8; at < setup + 40 && at < damaged.size(); ++at)
        damaged[at] = static_cast<char>(0xA5);
    return WithRightChecksums(std::move(damaged));
}

std::string WithRightChecksums(std::string ogg)
{
    // Each page: 27 header bytes, its segment table, then the segments; the checksum is bytes 22 to 25.
    std::size_t page = 0;
    while (page + 27 <= ogg.size() && ogg.compare(page, 4, "OggS") == 0) {
        // Read as unsigned, because a plain char may be signed and a count above 127 would turn
        // negative.
        const auto segments = static_cast<unsigned char>(ogg[page + 26]);
        std::size_t length = 27 + segments;
        // Adds up the segment sizes. Two segments of 255 and 10 bytes make a page of 27 + 2 + 265
        // = 294 bytes.
        for (std::size_t i = 0; i < segments && page + 27 + i < ogg.size(); ++i)
            length += static_cast<unsigned char>(ogg[page + 27 + i]);
        // A page cut off by the end of the data keeps its old checksum and ends the walk.
        if (page + length > ogg.size())
            break;
        auto* bytes = reinterpret_cast<unsigned char*>(ogg.data() + page);
        // Ogg defines the checksum over the page with this field at zero, so it must be cleared
        // before the sum is computed.
        for (int i = 0; i < 4; ++i)
            bytes[22 + i] = 0;
        const unsigned checksum = KestrinEngine::AudioLayer::OggPages::PageChecksum(bytes, length);
        // Stored lowest byte first: 0x12345678 becomes 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            bytes[22 + i] = static_cast<unsigned char>(checksum >> (8 * i));
        page += length;
    }
    return ogg;
}

OfflineAudio::OfflineAudio()
{
    // Takes effect for systems created afterwards, which is why AudioEngineFixture declares its
    // OfflineAudio ahead of the engine.
    KestrinEngine::AudioLayer::SetDefaultOutput(KestrinEngine::AudioLayer::OutputType::Offline);
}

OfflineAudio::~OfflineAudio()
{
    // Goes back to Default whatever was set before the constructor ran.
    KestrinEngine::AudioLayer::SetDefaultOutput(KestrinEngine::AudioLayer::OutputType::Default);
}

} // namespace KestrinTest
