// The five-line report of a failing audio call.
#include "AudioEngine/AudioResultCheck.h"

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

} // namespace KestrinEngine
