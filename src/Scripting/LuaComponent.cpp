// LuaComponent.
#include "Scripting/LuaComponent.h"

namespace KestrinEngine {

LuaComponent::LuaComponent(GameObject* owner)
    : Component(owner)
{
}

LuaComponent::~LuaComponent() = default;

} // namespace KestrinEngine
