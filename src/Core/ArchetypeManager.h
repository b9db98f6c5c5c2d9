// The archetypes: named prototype objects read from the project's archetype files, from which copies are
// spawned into the level space during play (projectiles, falling platforms, impact effects, whatever scripts
// make). The manager owns the prototypes and wakes each copy at the start of the frame after its spawn.
// Scripts know it as the class and global "Archetype". Main thread only.
#pragma once

#include "Core/LevelSpaceHost.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

namespace KestrinEngine {

class GameObject;

// Archetype name to prototype object; an entry may hold null once the editor removed the archetype.
using ArchetypeTable = std::map<std::string, GameObject*>;

class ArchetypeManager {
public:
    // `engine` gives the level space that receives the copies.
    explicit ArchetypeManager(LevelSpaceHost* engine);
    // Deletes every prototype with its components and children.
    ~ArchetypeManager();
    ArchetypeManager(const ArchetypeManager&) = delete;
    ArchetypeManager& operator=(const ArchetypeManager&) = delete;

    // A copy of the archetype as the last child of the level space, not yet woken; null, with the level-4
    // message "Archetype "<name>" does not exist.", when there is no such archetype (or it was removed).
    GameObject* Spawn(const std::string& name);
    // Sends Awake to the copies spawned before this call that still exist. Copies spawned while they are
    // being woken wait for the next call.
    void AwakeSpawned();
    // Deletes the prototype; the name stays, with no prototype, so spawning it fails.
    void RemoveArchetype(const std::string& name);

    // The prototypes by archetype name; the archetype reader fills it and the manager owns what it holds.
    ArchetypeTable& Table() { return archetypes_; }
    std::size_t PendingAwakeCount() const { return spawned_.size(); }

    // Registers the Lua class "Archetype" in the table KestrinEngine (wrap_ArchetypeManager.cpp).
    static void BindLua(lua_State* L);

private:
    struct Spawned {
        GameObject* object;
        std::int32_t id; // ids are never reused, so a live object with this address and id is this copy
    };
    // True when the copy is still in the level space's tree (a script or a level switch may have deleted it).
    bool StillExists(const Spawned& copy) const;

    LevelSpaceHost* engine_;
    std::vector<Spawned> spawned_;
    ArchetypeTable archetypes_;
};

// The process-wide archetype manager, published by the engine at start-up.
inline ArchetypeManager* gArchetypeManager = nullptr;

} // namespace KestrinEngine
