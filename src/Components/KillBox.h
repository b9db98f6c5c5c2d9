// KillBox: a hazard that kills the player object on contact.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class KillBox : public Component {
public:
    explicit KillBox(GameObject* owner);
    ~KillBox() override;
};

} // namespace KestrinEngine
