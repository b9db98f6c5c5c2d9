// Audio test helpers.
#include "AudioTestSupport.h"

#include <cmath>

namespace KestrinTest {

namespace {

int Frames(int milliseconds)
{
    return milliseconds * KestrinEngine::AudioLayer::kSampleRate / 1000;
}

} // namespace

std::vector<float> MixMilliseconds(KestrinEngine::AudioLayer::System& system, int milliseconds)
{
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
    for (size_t i = 0; i + 1 < frames.size(); i += 2)
        sum += static_cast<double>(frames[i]) * frames[i];
    return std::sqrt(sum / static_cast<double>(frames.size() / 2));
}

double SineRms(double amplitude)
{
    return amplitude / std::sqrt(2.0);
}

OfflineAudio::OfflineAudio()
{
    KestrinEngine::AudioLayer::SetDefaultOutput(KestrinEngine::AudioLayer::OutputType::Offline);
}

OfflineAudio::~OfflineAudio()
{
    KestrinEngine::AudioLayer::SetDefaultOutput(KestrinEngine::AudioLayer::OutputType::Default);
}

} // namespace KestrinTest
