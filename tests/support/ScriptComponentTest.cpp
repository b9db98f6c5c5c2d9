// ScriptComponentTest.
#include "support/ScriptComponentTest.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"

namespace KestrinTest {

using namespace KestrinEngine;

void ScriptComponentTest::SetUp()
{
    // The sink captures this fixture, so it must not stay installed after the fixture is gone.
    SetMessageSink([this](const std::string& text, int level) { messages.emplace_back(text, level); });
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<GameObject>("GameObject")
        .AddProperty("Name", &GameObject::GetName, &GameObject::SetName)
        .EndClass()
        .EndNamespace();
    lua.LoadCoreScripts();
    luaState = L;
    gResourceManager = &resources;
}

void ScriptComponentTest::TearDown()
{
    // The test's objects go while the manager is still filled and still reachable through
    // gResourceManager; only then may the resources be unloaded and the pointer cleared.
    ReleaseObjects();
    resources.UnloadAll();
    gResourceManager = nullptr;
    // Cleared last, so that messages from the steps above are still collected.
    SetMessageSink({});
}

bool ScriptComponentTest::HasMessage(const std::string& part) const
{
    for (const auto& [text, level] : messages)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace KestrinTest
