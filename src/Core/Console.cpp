// Console.
#include "Core/Console.h"

namespace KestrinEngine {

Console::Console(GameObject* owner)
    : Component(owner)
{
}

Console::~Console() = default;

void Console::Register(ComponentRegistration<Console>& registration)
{
    registration.Member<VariableKind::Float>("TextSize", &Console::TextSize);
}

} // namespace KestrinEngine
