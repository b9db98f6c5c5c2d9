// SoundEmitter: gives its object a queue of sound commands that the audio step plays.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class SoundEmitter : public Component {
public:
    explicit SoundEmitter(GameObject* owner);
    ~SoundEmitter() override;
};

} // namespace KestrinEngine
