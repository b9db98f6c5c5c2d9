// The Lua class Engine through the global Kestrin of an engine built in this process: its read-only
// properties, the pause and time-scale requests, the objects and spaces it hands out, and its refusals.
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Engine.h"
#include "Graphics/CameraComponent.h"
#include "support/LuaChunk.h"
#include "support/WindowedEngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;

namespace {

// Each test runs Lua chunks in the state of a live engine and checks their effect from both sides:
// C++ getters show what a script changed, and asserts inside the chunk show what a script reads.
// Run turns a failure into text, so an empty string means that the chunk ran and its asserts held,
// while a refusal is tested by searching the text with Contains. Chunks of one test share the
// state, so a global set by one can be read by the next or from C++ through the Lua stack. SetUp
// has to succeed before L is used.
class EngineLua : public KestrinTest::WindowedEngineTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function; the macro leaves this
        // one too, so engine_ is not dereferenced after a failed start.
        ASSERT_NO_FATAL_FAILURE(WindowedEngineTest::SetUp());
        L = engine_->Lua()->GetState();
    }

    // "" when the chunk ran, else the Lua error text.
    std::string Run(const std::string& code) { return KestrinTest::RunLuaChunk(L, code); }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    lua_State* L = nullptr;
};

} // namespace

TEST_F(EngineLua, WindowPropertiesReadButRefuseWrites)
{
    EXPECT_EQ(Run("assert(Kestrin.WindowWidth == 1280 and Kestrin.WindowHeight == 720)"), "");
    // 16 / 9 has no exact binary form. A value that went through a float is off from Lua's double
    // by up to about 6e-8, so the comparison needs a tolerance.
    EXPECT_EQ(Run("assert(math.abs(Kestrin.AspectRatio - 16 / 9) < 1e-6)"), "");
    // QuitGame is a method, yet assigning to it is refused with the same text as the properties,
    // so a script cannot replace it.
    for (const char* name : {"WindowWidth", "WindowHeight", "AspectRatio", "QuitGame"})
        EXPECT_TRUE(
            Contains(Run(std::string("Kestrin.") + name + " = 3"), std::string("no member named '") + name + "'"))
            << name;
    EXPECT_EQ(engine_->WindowWidth(), 1280);
}

TEST_F(EngineLua, PauseAndTimeScaleRequests)
{
    EXPECT_EQ(Run("assert(Kestrin.Paused == false); Kestrin.Paused = true; assert(Kestrin.Paused == true)"), "");
    EXPECT_TRUE(engine_->Paused());
    // Paused is set to false first, so the toggle has a known start and must end at true; the
    // toggle after it goes back to false.
    EXPECT_EQ(Run("Kestrin.Paused = false; Kestrin:TogglePaused()"), "");
    EXPECT_TRUE(engine_->Paused());
    EXPECT_EQ(Run("Kestrin:TogglePaused(); assert(not Kestrin.Paused)"), "");

    EXPECT_EQ(Run("Kestrin:SetTimeScale(0.1); t = Kestrin:GetTimeScale()"), "");
    lua_getglobal(L, "t");
    // The scale passes through a float, and 0.1f widened to double is not Lua's 0.1. The exact
    // comparison is therefore made here and not in the chunk.
    EXPECT_EQ(lua_tonumber(L, -1), static_cast<double>(0.1f));
    lua_pop(L, 1);

    // The saturation is the main camera's camera component's.
    auto* camera = engine_->GetCamera()->AddComponent<CameraComponent>();
    // 0.25 is a power of two and exact as a float, so here the script can compare with ==.
    EXPECT_EQ(Run("Kestrin:SetSaturation(0.25); assert(Kestrin:GetSaturation() == 0.25)"), "");
    EXPECT_EQ(camera->Saturation, 0.25f);

    // Names that match nothing give plain values, -2 or false, and raise no Lua error.
    EXPECT_EQ(Run("assert(Kestrin:GetSoundEventPosition('no such event', 0, 0) == -2)"), "");
    EXPECT_EQ(Run("assert(Kestrin:GetIsPlaying('no such event') == false)"), "");
    EXPECT_EQ(Run("assert(Kestrin:GetSettingValue('no such setting') == false)"), "");

    EXPECT_EQ(Run("Kestrin:QuitGame()"), "");
    EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(EngineLua, ObjectsSpacesAndRequestsToTheLevelSpace)
{
    EXPECT_EQ(Run("assert(Kestrin:GetCamera().Name == 'Camera' and Kestrin:GetUICamera().Name == 'UI Camera')"), "");
    EXPECT_EQ(Run("o = Kestrin:CreateObject('Made'); assert(o.Parent.ID == Kestrin.Space.ID)"), "");
    // The new object is expected as the last child of the level space.
    EXPECT_EQ(engine_->GetSpace()->GetChildren().back()->GetName(), "Made");
    EXPECT_TRUE(Contains(Run("Kestrin:CreateObject(nil)"), "CreateObject needs a name"));

    // No Reset listener on the level space: nothing is sent and none is made.
    EXPECT_EQ(Run("Kestrin:SendResetEvent(2)"), "");
    EXPECT_EQ(engine_->GetSpace()->GetComponent<Events::EventListener<Events::Reset>>(), nullptr);
    // The count is checked in the same chunk, so the listener must have run before SendResetEvent
    // returns, and once only for the argument 2.
    EXPECT_EQ(
        Run("resets = 0; Kestrin.Space:ConnectReset(function() resets = resets + 1 end); Kestrin:SendResetEvent(2)"
            " assert(resets == 1)"),
        "");

    GameObject* level = engine_->GetSpace();
    EXPECT_TRUE(Contains(Run("Kestrin.Space = nil"), "Space must be a GameObject"));
    EXPECT_TRUE(Contains(Run("Kestrin.UISpace = nil"), "UISpace must be a GameObject"));
    EXPECT_EQ(engine_->GetSpace(), level);
    // Both spaces are held in locals first: after the first assignment Kestrin.Space no longer
    // leads to the level space.
    EXPECT_EQ(Run("local ui = Kestrin.UISpace; local level = Kestrin.Space; Kestrin.Space = ui; Kestrin.Space = level"),
              "");
    EXPECT_EQ(engine_->GetSpace(), level);

    std::vector<std::pair<std::string, int>> messages;
    // The lambda's level is the message's number and hides the GameObject pointer of the same
    // name.
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    EXPECT_EQ(Run("Kestrin:PushUserMessage('u'); Kestrin:PushMessage('m'); Kestrin:PushWarning('w');"
                  " Kestrin:PushError('e')"),
              "");
    // Comparing whole vectors also checks the order and that nothing else was sent. The numbers
    // are not consecutive: an error is 5, not 3.
    const std::vector<std::pair<std::string, int>> expected = {{"u", 0}, {"m", 1}, {"w", 2}, {"e", 5}};
    EXPECT_EQ(messages, expected);

    EXPECT_EQ(Run("Kestrin:ExecuteLuaString('ran = 7')"), "");
    EXPECT_EQ(Run("assert(ran == 7)"), "");
}

// The bundled cheat helpers find the level's player by its name.
TEST_F(EngineLua, TheCheatHelpersTeleportThePlayer)
{
    GameObject* player = engine_->CreateObject("Idrazel");
    player->AddComponent<Transform>()->SetTranslation(glm::vec3(1.0f, 2.0f, 3.0f));
    // The script must run first, since it defines the global TeleportPlayer that the next chunk
    // calls.
    EXPECT_EQ(Run("dofile('" KESTRIN_TEST_DATA_DIR "/../../Resources/Scripts/cheat_functions.lua')"), "");
    EXPECT_EQ(Run("TeleportPlayer(10, 20)"), "");
    // Only x and y are replaced: (1, 2, 3) becomes (10, 20, 3).
    EXPECT_EQ(player->GetComponent<Transform>()->GetTranslation(), glm::vec3(10.0f, 20.0f, 3.0f));
}

// One seed gives one sequence: the C library's numbers (random input, soak runs) and the scripts' math.random.
TEST_F(EngineLua, SeedingRepeatsTheRandomNumbersOfCodeAndScripts)
{
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    // Seeds, then returns seven numbers in a fixed order: four from std::rand and three from
    // math.random, one of them from its integer form.
    const auto draw = [&](unsigned seed) {
        engine_->SeedRandom(seed);
        std::vector<double> numbers;
        for (int i = 0; i < 4; ++i)
            numbers.push_back(std::rand());
        EXPECT_EQ(Run("probeNumbers = {math.random(), math.random(1000000), math.random()}"), "");
        lua_getglobal(L, "probeNumbers");
        for (int i = 1; i <= 3; ++i) {
            // lua_rawgeti pushes the element above the table; popping it puts the table back at -1
            // for the next index.
            lua_rawgeti(L, -1, i);
            numbers.push_back(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return numbers;
    };
    const std::vector<double> first = draw(20240611);
    // The generators have moved on since the first draw, so equal numbers show that seeding really
    // restarts them.
    EXPECT_EQ(draw(20240611), first);
    EXPECT_NE(draw(7), first);
    // Seeding reports itself every time, even when the seed is the same as before.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Random seed: 20240611", Message}, {"Random seed: 20240611", Message}, {"Random seed: 7", Message}};
    EXPECT_EQ(messages, expected);
}
