// A kit: a named set of archetypes that a level designer wants at hand (all trees, all enemies). The quick
// bar shows the current kit as a grid of buttons. The archetype objects belong to the archetype manager, not
// to the kit; a kit only points at them, by the name each had when it was added.
#pragma once

#include "EditorUI/Editing/Fnv1aHash.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace KestrinEngine {

class GameObject;

class Kit {
public:
    using ArchetypeMap = std::unordered_map<std::string, GameObject*, Fnv1aHash>;

    explicit Kit(std::string name) : name_(std::move(name)) { }

    std::string GetName() const { return name_; }
    const ArchetypeMap& Archetypes() const { return archetypes_; }
    // Stores the object under its current name, replacing an entry of that name.
    void Add(GameObject* archetype);
    // Removes the entry of that name; false when there was none.
    bool Remove(const std::string& name);
    // A name the kit file lists whose archetype file is there but failed to load: it has no button, and the
    // kit file keeps listing it. Adding an archetype of that name ends it.
    void KeepUnloaded(const std::string& name);
    const std::vector<std::string>& Unloaded() const { return unloaded_; }

private:
    ArchetypeMap archetypes_;
    std::vector<std::string> unloaded_;
    std::string name_;
};

} // namespace KestrinEngine
