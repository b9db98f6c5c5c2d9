// RepeatTexture.
#include "Graphics/RepeatTexture.h"

namespace KestrinEngine {

RepeatTexture::RepeatTexture(GameObject* owner)
    : Component(owner)
{
}

RepeatTexture::~RepeatTexture() = default;

} // namespace KestrinEngine
