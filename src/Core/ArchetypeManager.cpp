// Archetype prototypes, spawning and the wake-up of spawned copies.
#include "Core/ArchetypeManager.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"

namespace KestrinEngine {

namespace {

// Copies stored prototypes into the level space and wakes the copies later, in a batch. Spawn
// queues each copy with its id, and AwakeSpawned sends Awake to those this search still finds in
// the level space's tree. The search compares addresses before reading an id from the living
// child, so a deleted copy is never dereferenced, and the id rules out a new object at a reused
// address.
bool ContainsInTree(const GameObject* root, const GameObject* object, std::int32_t id)
{
    for (const GameObject* child : root->GetChildren()) {
        if ((child == object && child->GetID() == id) || ContainsInTree(child, object, id))
            return true;
    }
    return false;
}

} // namespace

ArchetypeManager::ArchetypeManager(LevelSpaceHost* engine) : engine_(engine)
{
}

ArchetypeManager::~ArchetypeManager()
{
    for (auto& entry : archetypes_)
        delete entry.second;
}

GameObject* ArchetypeManager::Spawn(const std::string& name)
{
    auto* object = new GameObject("Default");
    const auto found = archetypes_.find(name);
    GameObject* space = engine_->LevelSpace();
    if (found == archetypes_.end() || !found->second || !space) {
        LogMessage("Archetype \"" + name + "\" does not exist.", MissingArchetype);
        delete object;
        return nullptr;
    }
    // Attached first, so that the components the copy receives belong to the level space.
    space->AddChild(object);
    object->CopyFrom(*found->second);
    spawned_.push_back({object, object->GetID()});
    return object;
}

void ArchetypeManager::AwakeSpawned()
{
    std::vector<Spawned> waking;
    // Empties the queue first: a copy spawned by an Awake handler waits for the next call instead
    // of changing the list being walked.
    waking.swap(spawned_);
    for (const Spawned& copy : waking) {
        if (!StillExists(copy))
            continue;
        if (auto* listener = copy.object->GetComponent<Events::EventListener<Events::Awake>>()) {
            const Events::Awake event{};
            listener->Send(&event);
        }
    }
}

void ArchetypeManager::RemoveArchetype(const std::string& name)
{
    // An unknown name gains a null entry here, which Spawn treats as missing.
    GameObject*& prototype = archetypes_[name];
    delete prototype;
    prototype = nullptr;
}

bool ArchetypeManager::StillExists(const Spawned& copy) const
{
    const GameObject* space = engine_->LevelSpace();
    return space && ContainsInTree(space, copy.object, copy.id);
}

} // namespace KestrinEngine
