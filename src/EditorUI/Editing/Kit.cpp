// A kit's archetypes.
#include "EditorUI/Editing/Kit.h"

#include "Core/GameObject.h"

#include <algorithm>

namespace KestrinEngine {

// Keeps a name either mapped to a loaded archetype or listed as unloaded, not both.
void Kit::Add(GameObject* archetype)
{
    std::erase(unloaded_, archetype->GetName());
    archetypes_[archetype->GetName()] = archetype;
}

bool Kit::Remove(const std::string& name)
{
    // Erased on its own line, so that both places are cleared whichever of them held the name.
    const bool unloaded = std::erase(unloaded_, name) != 0;
    return archetypes_.erase(name) != 0 || unloaded;
}

void Kit::KeepUnloaded(const std::string& name)
{
    if (archetypes_.count(name) == 0 && std::find(unloaded_.begin(), unloaded_.end(), name) == unloaded_.end()) {
        unloaded_.push_back(name);
    }
}

} // namespace KestrinEngine
