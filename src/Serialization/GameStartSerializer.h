// The game-start file, Resources/<project>/GameStart.json: the game's title and the level it starts with.
// The editor writes it on every save; the game reads it once while the engine is built.
#pragma once

#include "Serialization/SerialObject.h"

namespace KestrinEngine {

class GameStartSerializer : public SerialObject {
public:
    using SerialObject::SerialObject;

    // Writes "1Game Title", "2Spaces" and "3Initial Level" from the engine and the editor; without the
    // editor there is nothing to write from, and the save is refused.
    bool Save(const std::string& project) override;
    // Sets the engine's game title and, unless "-load=" named a level, its level name.
    void Load(const std::string& project, const std::string& item, GameObject* target) override;
};

} // namespace KestrinEngine
