// libFuzzer target for the level reader: any bytes given as a level file must be read or reported, never
// crash, hang or leak. Built and run by tests/fuzz/run_level_fuzz.sh with clang, outside CI.
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Game/TypeRegistrations.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/PlainSerializationHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace KestrinEngine;
    // Script entries need a Lua state; without a resource manager every script reads as failing to compile.
    static LuaEngine* const lua = [] {
        RegisterGameTypes();
        SetMessageSink([](const std::string&, int) {});
        auto* engine = new LuaEngine(nullptr);
        luaState = engine->GetState();
        return engine;
    }();
    (void)lua;
    PlainSerializationHost host;
    LevelSerializer serializer(&host, "Level");
    GameObject space("Space");
    serializer.ReadLevel(std::string(reinterpret_cast<const char*>(data), size), space, "fuzz");
    return 0;
}
