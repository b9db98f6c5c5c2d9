// A kit: a named set of archetypes a level designer wants at hand (all trees, all enemies), shown as buttons
// in the "Quick Bar". The prototype objects belong to the archetype manager, not to the kit.
#pragma once

#include "EditorUI/Fnv1aHash.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace KestrinEngine {

class GameObject;

class Kit {
public:
    explicit Kit(std::string name) : name_(std::move(name)) {}

    std::string GetName() const { return name_; }

    // Keyed by the archetype object's name when it was added.
    std::unordered_map<std::string, GameObject*, Fnv1aHash> archetypes_;
    std::string name_;
};

} // namespace KestrinEngine
