// libFuzzer target for the level reader: any bytes given as a level file must be read or reported, never
// crash, hang or leak. Built and run by tests/fuzz/run_level_fuzz.sh with clang, outside CI.
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializationHost.h"
#include "Scripting/LuaEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace KestrinEngine;

class FuzzHost : public SerializationHost {
public:
    std::string& SerializedGameTitle() override { return text_; }
    std::string& SerializedLevelName() override { return text_; }
    std::string CommandLineLevel() const override { return std::string(); }
    GameObject* LevelSpace() override { return nullptr; }
    ArchetypeTable& Archetypes() override { return archetypes_; }
    BankEngine* SoundBanks() override { return nullptr; }
    EditorLink* Editor() override { return nullptr; }

private:
    std::string text_;
    ArchetypeTable archetypes_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Script entries need a Lua state; without a resource manager every script reads as failing to compile.
    static LuaEngine* const lua = [] {
        SetMessageSink([](const std::string&, int) {});
        auto* engine = new LuaEngine(nullptr);
        luaState = engine->GetState();
        return engine;
    }();
    (void)lua;
    FuzzHost host;
    LevelSerializer serializer(&host, "Level");
    GameObject space("Space");
    serializer.ReadLevel(std::string(reinterpret_cast<const char*>(data), size), space, "fuzz");
    return 0;
}
