// VCA: a handle to a volume bus that a loaded bank declares ("vca:/Music"). Its fader level scales every
// event routed to the bus.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <memory>
#include <string>

namespace KestrinEngine::AudioLayer::Studio {

class StudioState;

class VCA {
public:
    VCA() = default;
    VCA(std::weak_ptr<StudioState> state, std::string name) : state_(std::move(state)), name_(std::move(name)) { }

    // Levels below 0 are taken as 0.
    Result setFaderLevel(float level);
    Result getFaderLevel(float* level) const;
    bool isValid() const;

private:
    std::weak_ptr<StudioState> state_;
    std::string name_;
};

} // namespace KestrinEngine::AudioLayer::Studio
