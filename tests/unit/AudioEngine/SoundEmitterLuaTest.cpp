// The Lua class SoundEmitter: each function queues what its C++ operation queues.
#include "AudioEngine/SoundEmitter.h"
#include "Core/GameObject.h"
#include "support/LuaTestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

// Runs short scripts against a real emitter and reads the result from its C++ queues. The classes
// are bound before the two objects become Lua globals, so scripts can call methods on one and pass
// the other as an argument. No audio step runs here, so the requests stay queued and can be
// compared.
class SoundEmitterLua : public testing::Test {
protected:
    void SetUp() override
    {
        lua.BindComponentClasses<SoundEmitter>();
        // The bare GameObject class, so that an object can be handed to PlaySoundEventDistance.
        Lua::GetGlobalNamespace(L)
            .BeginNamespace("KestrinEngine")
            .BeginClass<GameObject>("GameObject")
            .EndClass()
            .EndNamespace();
        lua.SetGlobal("emitter", emitter);
        lua.SetGlobal("source", source.get());
    }

    KestrinTest::LuaTestState lua;
    // Members are initialised in the order written, so this has to follow the state it is taken
    // from, just as the emitter has to follow its object.
    lua_State* L = lua.State();
    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Speaker");
    std::unique_ptr<GameObject> source = std::make_unique<GameObject>("Rock");
    SoundEmitter* emitter = object->AddComponent<SoundEmitter>();
};

TEST_F(SoundEmitterLua, FunctionsQueueTheirRequests)
{
    // Run returns the error text, so an empty string means the whole script ran.
    ASSERT_EQ(
        lua.Run("emitter:PlaySoundEvent('A'); emitter:UpdateSoundEvent('B'); emitter:StopSoundEventImmediate('C');"
                "emitter:StopSoundEventFadeOut('D'); emitter:StopAllSoundEventsImmediate();"
                "emitter:StopAllSoundEventsFadeOut()"),
        "");
    // Types are listed in call order. These six calls never give type 1, and the two that stop
    // everything carry an empty name.
    const struct {
        int type;
        const char* name;
    } expected[] = {{0, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, ""}, {6, ""}};
    ASSERT_EQ(emitter->Commands().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(emitter->Commands()[i].type, expected[i].type) << i;
        EXPECT_EQ(emitter->Commands()[i].eventName, expected[i].name) << i;
    }

    ASSERT_EQ(lua.Run("emitter:SetGlobalVariable('Wind', 2.5); emitter:PlaySoundEventDistance('E', source);"
                      "emitter:PlaySoundEventDistance('F', nil)"),
              "");
    // Variables and distance plays have queues of their own, apart from the commands checked
    // above.
    ASSERT_EQ(emitter->VariableSets().size(), 1u);
    EXPECT_EQ(emitter->VariableSets()[0].name, "Wind");
    EXPECT_FLOAT_EQ(emitter->VariableSets()[0].value, 2.5f);
    ASSERT_EQ(emitter->DistancePlays().size(), 2u);
    EXPECT_EQ(emitter->DistancePlays()[0].source.Address(), source.get());
    // A nil source arrives as a null pointer, and the play is queued all the same.
    EXPECT_EQ(emitter->DistancePlays()[1].source.Address(), nullptr);
    EXPECT_NE(lua.Run("emitter:PlaySoundEvent()"), ""); // a missing name is a script error, not a crash
}

} // namespace
