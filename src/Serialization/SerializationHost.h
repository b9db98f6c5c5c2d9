// What the serializers read and write of the engine: its game title and level names, the level space,
// the archetype prototypes, the audio records and, in editor mode, the editor. The engine implements it
// and passes itself to every serializer it makes; tests implement it with plain fields.
#pragma once

#include "Core/ArchetypeManager.h"
#include "Core/LevelSpaceHost.h"

#include <string>

namespace KestrinEngine {

class BankEngine;
class EditorLink;
class GameObject;

class SerializationHost : public LevelSpaceHost {
public:
    // The game's title (Engine::gameTitle_), set by the game-start and project files.
    virtual std::string& SerializedGameTitle() = 0;
    // The level loaded next and afterwards the current one (Engine::levelName_).
    virtual std::string& SerializedLevelName() = 0;
    // The level named on the command line with "-load=", empty without it.
    virtual std::string CommandLineLevel() const = 0;
    // LevelSpace (from LevelSpaceHost): the level space, the root object whose children a level file holds.
    // The archetype manager's table of prototypes.
    virtual ArchetypeTable& Archetypes() = 0;
    // The audio engine's records of banks, sound events and global variables; null before audio exists.
    virtual BankEngine* SoundBanks() = 0;
    // The editor, null when the program runs as the game.
    virtual EditorLink* Editor() = 0;
};

} // namespace KestrinEngine
