// SoundEmitter.
#include "AudioEngine/SoundEmitter.h"

namespace KestrinEngine {

SoundEmitter::SoundEmitter(GameObject* owner)
    : Component(owner)
{
}

SoundEmitter::~SoundEmitter() = default;

} // namespace KestrinEngine
