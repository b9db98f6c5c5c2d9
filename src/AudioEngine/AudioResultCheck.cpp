// The five-line report of a failing audio call.
#include "AudioEngine/AudioResultCheck.h"

#include "Core/Messages.h"
#include "Platform/Audio/Mixer.h"

namespace KestrinEngine {

// Gives `result` back unchanged on both paths, so a call can be checked inside a condition or an
// initialiser, as the engine constructors do.
AudioLayer::Result CheckAudioResult(AudioLayer::Result result, const char* call, int line, const char* file)
{
    if (result != AudioLayer::OK) {
        LogMessage(std::to_string(static_cast<int>(result)) + "\n" + call + "\n" + AudioLayer::ErrorString(result) +
                       "\n" + std::to_string(line) + "\n" + file + "\n",
                   StandardOutput);
    }
    return result;
}

void RouteAudioLayerWarnings()
{
    // The lambda captures nothing, so the handler stays usable after this function has returned.
    AudioLayer::Mixer::SetWarningHandler([](const std::string& text) { LogMessage(text, Warning); });
}

void ReportBankLoadFailure(const std::string& path, AudioLayer::Result result, const std::string& damage)
{
    // OK is passed over here, so callers may hand in every load result without testing it first.
    if (result != AudioLayer::OK)
        LogMessage("Sound bank " + path + " failed to load: " + AudioLayer::ErrorString(result) +
                       (damage.empty() ? "" : " (" + damage + ")"),
                   Error);
}

} // namespace KestrinEngine
