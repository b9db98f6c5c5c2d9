// ScopedArchetypes.
#include "support/ScopedArchetypes.h"

#include "Core/GameObject.h"

using namespace KestrinEngine;

namespace KestrinTest {

// Swaps its own manager into the global pointer and restores the saved one on destruction, so
// nested instances must end in reverse order. The space must outlive the instance.
ScopedArchetypes::ScopedArchetypes(GameObject& space) : manager_(&host_), previous_(gArchetypeManager)
{
    host_.levelSpace = &space;
    gArchetypeManager = &manager_;
}

ScopedArchetypes::~ScopedArchetypes()
{
    gArchetypeManager = previous_;
}

GameObject* ScopedArchetypes::Add(const std::string& name)
{
    auto* prototype = new GameObject(name);
    manager_.Table()[name] = prototype;
    return prototype;
}

} // namespace KestrinTest
