// A serialization host over plain fields, for programs that read and write project files without an
// engine: tools, benchmarks, the fuzz target and tests.
#pragma once

#include "Serialization/SerializationHost.h"

#include <string>

namespace KestrinEngine {

class PlainSerializationHost : public SerializationHost {
public:
    std::string& SerializedGameTitle() override { return gameTitle; }
    std::string& SerializedLevelName() override { return levelName; }
    std::string CommandLineLevel() const override { return commandLineLevel; }
    GameObject* LevelSpace() override { return levelSpace; }
    ArchetypeTable& Archetypes() override { return archetypes; }
    BankEngine* SoundBanks() override { return bankEngine; }
    EditorLink* Editor() override { return editor; }

    std::string gameTitle;
    std::string levelName;
    std::string commandLineLevel;
    GameObject* levelSpace = nullptr;
    ArchetypeTable archetypes;
    BankEngine* bankEngine = nullptr;
    EditorLink* editor = nullptr;
};

} // namespace KestrinEngine
