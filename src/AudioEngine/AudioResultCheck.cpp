// The five-line report of a failing audio call.
#include "AudioEngine/AudioResultCheck.h"

#include "Core/Messages.h"

#include <iostream>

namespace KestrinEngine {

AudioLayer::Result CheckAudioResult(AudioLayer::Result result, const char* call, int line, const char* file)
{
    if (result != AudioLayer::OK) {
        std::cout << static_cast<int>(result) << '\n'
                  << call << '\n'
                  << AudioLayer::ErrorString(result) << '\n'
                  << line << '\n'
                  << file << std::endl;
    }
    return result;
}

void ReportBankLoadFailure(const std::string& path, AudioLayer::Result result)
{
    if (result != AudioLayer::OK)
        LogMessage("Sound bank " + path + " failed to load: " + AudioLayer::ErrorString(result), Error);
}

} // namespace KestrinEngine
