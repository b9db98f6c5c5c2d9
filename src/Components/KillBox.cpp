// KillBox.
#include "Components/KillBox.h"

namespace KestrinEngine {

KillBox::KillBox(GameObject* owner)
    : Component(owner)
{
}

KillBox::~KillBox() = default;

} // namespace KestrinEngine
