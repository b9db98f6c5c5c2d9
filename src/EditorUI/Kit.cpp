// A kit's archetypes.
#include "EditorUI/Kit.h"

#include "Core/GameObject.h"

namespace KestrinEngine {

// Stores archetypes under the name they have when added, so a later rename leaves the old key in
// place.
void Kit::Add(GameObject* archetype)
{
    archetypes_[archetype->GetName()] = archetype;
}

bool Kit::Remove(const std::string& name)
{
    return archetypes_.erase(name) != 0;
}

} // namespace KestrinEngine
