// ScriptComponentTest: the fixture of the tests that run component scripts. It gives them a ScriptSandbox
// working folder to write scripts into, a LuaTestState with the core scripts (the script loader) loaded that
// is the scripts' state (luaState), a ResourceManager that is the engine's (gResourceManager), a stand-in
// GameObject class that names objects (Name) where the engine would bind the whole class, and the messages
// reported meanwhile. TearDown lets the test's objects go first (ReleaseObjects), then unloads the resources
// and puts the globals back.
#pragma once

#include "Core/ResourceManager.h"
#include "Scripting/LuaEngine.h"
#include "support/LuaTestState.h"
#include "support/ScriptSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace KestrinTest {

class ScriptComponentTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Deletes the objects the test made while the resources and the Lua state still stand.
    virtual void ReleaseObjects() { }

    // True when a reported message contains `part`.
    bool HasMessage(const std::string& part) const;

    ScriptSandbox sandbox;
    LuaTestState luaTest;
    KestrinEngine::LuaEngine& lua = luaTest.Engine();
    lua_State* L = luaTest.State();
    KestrinEngine::ResourceManager resources{2};
    std::vector<std::pair<std::string, int>> messages;
};

} // namespace KestrinTest
