// LuaTestState.
#include "support/LuaTestState.h"

#include "support/LuaChunk.h"

namespace KestrinTest {

// Binds the basic types once at construction; Run then hands chunks to RunLuaChunk.
LuaTestState::LuaTestState()
{
    engine_.BindBasicTypes();
}

std::string LuaTestState::Run(const std::string& code) const
{
    return RunLuaChunk(State(), code);
}

} // namespace KestrinTest
