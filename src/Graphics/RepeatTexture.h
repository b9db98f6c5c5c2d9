// RepeatTexture: draws a rock-wall texture repeated over its object's area.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class RepeatTexture : public Component {
public:
    explicit RepeatTexture(GameObject* owner);
    ~RepeatTexture() override;
};

} // namespace KestrinEngine
