// SoundPlayer: music chosen by the space's name on the first logic update, and the wind ramp.
#include "AudioEngine/SoundPlayer.h"
#include "AudioEngine/SoundEmitter.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;

namespace {

// Builds an update in which just the elapsed seconds vary. The two pointers are null, so the
// player has to manage with the time alone.
Events::LogicUpdate Step(double seconds)
{
    return Events::LogicUpdate{seconds, 1.0, nullptr, nullptr};
}

TEST(SoundPlayerTest, FirstUpdateFadesEverythingAndQueuesTheSpacesMusic)
{
    // Command 6 comes first, before anything new is queued, and command 2 comes last. Command 0
    // appears between them just for the spaces that have their own track, so Level 1 queues two
    // commands and the others three.
    const struct {
        const char* space;
        std::vector<std::pair<int, std::string>> commands;
    } cases[] = {
        {"Underworld", {{6, ""}, {0, "UnderworldLoaded"}, {2, "MainMenuLoad"}}},
        {"Main Menu", {{6, ""}, {0, "MainMenuLoad"}, {2, "MainMenuLoad"}}},
        {"Level 1", {{6, ""}, {2, "MainMenuLoad"}}},
    };
    for (const auto& c : cases) {
        GameObject space(c.space);
        GameObject* object = space.AddChild(new GameObject("Music"));
        SoundEmitter* emitter = object->AddComponent<SoundEmitter>();
        SoundPlayer* player = object->AddComponent<SoundPlayer>();
        EXPECT_TRUE(object->HasDependencies<SoundPlayer>());
        const Events::LogicUpdate first = Step(0.0);
        // Called directly, without Awake, so this test does not depend on the subscription to the
        // space.
        player->OnLogicUpdate(&first);
        ASSERT_EQ(emitter->Commands().size(), c.commands.size()) << c.space;
        for (size_t i = 0; i < c.commands.size(); ++i) {
            EXPECT_EQ(emitter->Commands()[i].type, c.commands[i].first) << c.space << " " << i;
            EXPECT_EQ(emitter->Commands()[i].eventName, c.commands[i].second) << c.space << " " << i;
        }
        EXPECT_TRUE(player->HasStartedMusic());
    }
}

TEST(SoundPlayerTest, WindClimbsOverTenSecondsAndThenStays)
{
    GameObject space("Underworld");
    GameObject* object = space.AddChild(new GameObject("Music"));
    SoundEmitter* emitter = object->AddComponent<SoundEmitter>();
    SoundPlayer* player = object->AddComponent<SoundPlayer>();
    object->SendAwake(); // the player follows the space's logic updates from its Awake on
    // The wind is ten times the seconds so far: 2.5 s gives 25, 5 s gives 50 and 10 s gives 100.
    // After that no value is queued, so the last one stands.
    const struct {
        double delta;
        float wind; // the last queued value; < 0 when none is queued by this update
    } steps[] = {{2.5, 25.0f}, {2.5, 50.0f}, {5.0, 100.0f}, {0.5, -1.0f}, {3.0, -1.0f}};
    for (const auto& s : steps) {
        // Empties the emitter's queues, so that what is counted below comes from this step alone.
        emitter->Flush(nullptr);
        const Events::LogicUpdate update = Step(s.delta);
        // Sent to the space and not to the player's object, so it arrives only through the
        // subscription made in Awake.
        Events::SendEvent(&space, update);
        if (s.wind < 0) {
            EXPECT_TRUE(emitter->VariableSets().empty()) << player->GetWindTime();
        } else {
            ASSERT_EQ(emitter->VariableSets().size(), 1u) << player->GetWindTime();
            EXPECT_EQ(emitter->VariableSets()[0].name, "Wind");
            EXPECT_FLOAT_EQ(emitter->VariableSets()[0].value, s.wind);
        }
    }
    // The timer runs on past the ten seconds of the ramp: 2.5 + 2.5 + 5 + 0.5 + 3 = 13.5.
    EXPECT_FLOAT_EQ(player->GetWindTime(), 13.5f);
}

TEST(SoundPlayerTest, WithoutEventOrEmitterNothingHappens)
{
    GameObject space("Main Menu");
    GameObject* object = space.AddChild(new GameObject("Music"));
    SoundPlayer* player = object->AddComponent<SoundPlayer>();
    const Events::LogicUpdate update = Step(1.0);
    player->OnLogicUpdate(&update);
    // Without an emitter the update returns before it marks the music as started.
    EXPECT_FALSE(player->HasStartedMusic());
    SoundEmitter* emitter = object->AddComponent<SoundEmitter>();
    // Now the emitter exists, so the null event alone is what keeps the queue empty.
    player->OnLogicUpdate(nullptr);
    EXPECT_TRUE(emitter->Commands().empty());

    // The script class runs the same update; nil does nothing.
    LuaEngine lua{nullptr};
    lua_State* L = lua.GetState();
    lua.BindBasicTypes();
    Component::BindLua(L);
    SoundPlayer::BindLua(L);
    Lua::Stack<SoundPlayer*>::Push(L, player);
    // lua_setglobal pops the pushed player and gives it the name the script uses. The global stays
    // set after the component is removed below, so no script may run after that.
    lua_setglobal(L, "player");
    // On failure luaL_dostring leaves the error text on top of the stack, where the message reads
    // it.
    ASSERT_EQ(luaL_dostring(L, "player:OnLogicUpdate(nil)"), 0) << lua_tostring(L, -1);
    EXPECT_TRUE(emitter->Commands().empty());

    // Removed, it leaves the space's logic updates.
    object->SendAwake();
    auto* logic = space.GetComponent<Events::EventListener<Events::LogicUpdate>>();
    ASSERT_NE(logic, nullptr);
    // One subscriber after one Awake: the direct OnLogicUpdate calls above did not subscribe the
    // player.
    EXPECT_EQ(logic->SubscriberCount(), 1u);
    // The listener lives on the space and outlasts the player, so removal has to disconnect it.
    // Otherwise the next update would call a component that is gone.
    object->RemoveComponentById(TypeId<SoundPlayer>::id);
    EXPECT_EQ(logic->SubscriberCount(), 0u);
}

} // namespace
