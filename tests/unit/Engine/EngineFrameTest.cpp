// The frame loop of an engine built in this process: the delta-time rule and the time scale on the events
// each step sends, pausing, the destruction step and level switching, the logic step's error guard, and the
// requests that scripts and components make.
#include "AudioEngine/AudioUpdate.h"
#include "Components/BoxColliderComp.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Engine.h"
#include "Graphics/DrawEvents.h"
#include "Platform/Lua/LuaException.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/StandInEditor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

namespace {

// Records what each event brings; `onLogic` runs in the level space's LogicUpdate.
class Recorder : public Component {
public:
    explicit Recorder(GameObject* owner) : Component(owner) { }
    void OnLogic(const LogicUpdate* event)
    {
        Note("logic", event->DeltaTime, event->TimeScale);
        if (onLogic)
            onLogic();
    }
    void OnCameraLogic(const LogicUpdate* event) { Note("camera logic", event->DeltaTime, event->TimeScale); }
    void OnUILogic(const LogicUpdate* event) { Note("ui logic", event->DeltaTime, event->TimeScale); }
    void OnEditorLogic(const EditorLogicUpdate* event) { Note("editor logic", event->deltaTime, event->timeScale); }
    void OnCollision(const CollisionUpdate*) { Note("collision", 0.0, 0.0); }
    void OnRigidBody(const RigidBodyUpdate* event) { Note("rigid body", event->deltaTime, 0.0); }
    void OnAsync(const AsyncUpdate* event) { Note("async", event->deltaTime, 0.0); }
    void OnAudio(const AudioUpdate*) { Note("audio", 0.0, 0.0); }
    void OnDebugDraw(const DebugDraw* event)
    {
        Note("debug draw", event->deltaTime, event->timeScale);
        std::lock_guard<std::mutex> guard(lock_);
        lastProfileSteps = event->profile.stepTimes.size();
    }
    void OnEditorDraw(const EditorDraw* event)
    {
        Note("editor draw", event->deltaTime, event->timeScale);
        // The last event of a frame: frames run by Engine::Run are counted here.
        if (onFrameEnd)
            onFrameEnd();
        if (countFramesAtDraw)
            ++frame;
    }

    struct Entry {
        std::string event;
        double delta;
        double scale;
        int frame;
    };
    std::vector<Entry> Entries(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<Entry> found;
        for (const Entry& entry : entries_)
            if (entry.event == event)
                found.push_back(entry);
        return found;
    }
    int frame = 0;
    bool countFramesAtDraw = false;
    std::size_t lastProfileSteps = 0;
    std::function<void()> onLogic;
    std::function<void()> onFrameEnd;

private:
    void Note(const std::string& event, double delta, double scale)
    {
        std::lock_guard<std::mutex> guard(lock_); // the asynchronous update arrives on a worker
        entries_.push_back({event, delta, scale, frame});
    }
    std::mutex lock_;
    std::vector<Entry> entries_;
};

class EngineFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void Start(bool editor = false)
    {
        options_.windowed = true;
        if (editor)
            KestrinTest::UseStandInEditor(options_, &editor_);
        engine_ = std::make_unique<Engine>(&options_);
        ASSERT_TRUE(engine_->StartedUp());
        recorder_ = std::make_unique<Recorder>(engine_->GetSpace());
        GameObject* space = engine_->GetSpace();
        // Under a display without a window manager the focus comes and goes as windows open and close; in a
        // menu level that never pauses the game.
        space->SetName("Main Menu");
        GameObject* uiSpace = engine_->GetUISpace();
        Recorder* r = recorder_.get();
        space->AddComponent<EventListener<LogicUpdate>>()->Connect(r, &Recorder::OnLogic);
        engine_->GetCamera()->AddComponent<EventListener<LogicUpdate>>()->Connect(r, &Recorder::OnCameraLogic);
        uiSpace->AddComponent<EventListener<LogicUpdate>>()->Connect(r, &Recorder::OnUILogic);
        space->AddComponent<EventListener<EditorLogicUpdate>>()->Connect(r, &Recorder::OnEditorLogic);
        space->AddComponent<EventListener<CollisionUpdate>>()->Connect(r, &Recorder::OnCollision);
        space->AddComponent<EventListener<RigidBodyUpdate>>()->Connect(r, &Recorder::OnRigidBody);
        space->AddComponent<EventListener<AsyncUpdate>>()->Connect(r, &Recorder::OnAsync);
        space->AddComponent<EventListener<AudioUpdate>>()->Connect(r, &Recorder::OnAudio);
        space->AddComponent<EventListener<DebugDraw>>()->Connect(r, &Recorder::OnDebugDraw);
        space->AddComponent<EventListener<EditorDraw>>()->Connect(r, &Recorder::OnEditorDraw);
    }
    void Frame()
    {
        ++recorder_->frame;
        engine_->RunFrame();
    }
    void TearDown() override
    {
        recorder_.reset();
        engine_.reset();
        SetMessageSink({});
    }

    KestrinTest::ScopedWorkingDirectory workingDirectory_{KESTRIN_TEST_DATA_DIR "/Project"};
    EngineOptions options_;
    std::unique_ptr<Engine> engine_;
    KestrinTest::StandInEditor* editor_ = nullptr;
    std::unique_ptr<Recorder> recorder_;
};

} // namespace

TEST_F(EngineFrameTest, DeltaTimeRuleAndTimeScaleOnEveryStepsEvents)
{
    Start();
    engine_->SetTimeScale(0.5f);
    recorder_->frame = 1;
    recorder_->countFramesAtDraw = true;
    // The third frame is made longer than the cap; the fourth frame must see exactly the capped time.
    recorder_->onLogic = [&] {
        if (recorder_->frame == 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
    };
    std::vector<double> frameDeltas;
    recorder_->onLogic = [&, previous = recorder_->onLogic] {
        frameDeltas.push_back(engine_->DeltaTime());
        previous();
    };
    recorder_->onFrameEnd = [&] {
        if (recorder_->frame == 5)
            engine_->QuitGame();
    };
    engine_->Run();
    EXPECT_EQ(engine_->GetSpace()->GetName(), "Main Menu") << "the game-start file's first level was loaded";
    ASSERT_EQ(frameDeltas.size(), 5u);
    EXPECT_EQ(frameDeltas[0], 0.0) << "the first frame runs with a delta time of 0";
    EXPECT_EQ(frameDeltas[3], static_cast<double>(FrameProfile::MaxFrameDuration));
    for (double delta : frameDeltas)
        EXPECT_LE(delta, static_cast<double>(FrameProfile::MaxFrameDuration));

    // Scaled: LogicUpdate to all three receivers, RigidBodyUpdate, AsyncUpdate, DebugDraw and EditorDraw.
    for (const char* event :
         {"logic", "camera logic", "ui logic", "rigid body", "async", "debug draw", "editor draw"}) {
        const auto entries = recorder_->Entries(event);
        ASSERT_EQ(entries.size(), 5u) << event;
        for (const auto& entry : entries) {
            const double expected = frameDeltas[static_cast<std::size_t>(entry.frame - 1)] * 0.5;
            EXPECT_NEAR(entry.delta, expected, 1e-6) << event << " frame " << entry.frame;
        }
    }
    for (const char* event : {"logic", "camera logic", "ui logic"})
        for (const auto& entry : recorder_->Entries(event))
            EXPECT_EQ(entry.scale, 0.5) << event;
    EXPECT_FLOAT_EQ(static_cast<float>(recorder_->Entries("debug draw").back().scale), 0.5f);
    // The game's audio step reaches the level space twice per frame; the editor's logic step not at all.
    EXPECT_EQ(recorder_->Entries("audio").size(), 10u);
    EXPECT_TRUE(recorder_->Entries("editor logic").empty());
    EXPECT_EQ(recorder_->Entries("collision").size(), 5u);
    // DebugDraw carries the previous frame's timings, every step named.
    EXPECT_EQ(recorder_->lastProfileSteps, 10u);
}

// KESTRIN_FIXED_FRAME_TIME replaces the measured delta after the first frame, a slow frame included; a value
// above the cap is capped like a measured one, and text that is not a positive number leaves the switch off.
TEST_F(EngineFrameTest, FixedFrameTimeSwitchReplacesTheMeasuredDelta)
{
    const double cap = static_cast<double>(FrameProfile::MaxFrameDuration);
    const struct {
        const char* value;
        double expected; // 0: measured deltas
    } cases[] = {{"0.015625", 0.015625}, {"1", cap}, {"0", 0.0}, {"-0.02", 0.0}, {"fast", 0.0}, {"0.02s", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        KestrinTest::ScopedEnvironment environment;
        environment.Set("KESTRIN_FIXED_FRAME_TIME", std::string(c.value));
        Start();
        std::vector<double> deltas;
        recorder_->onLogic = [&] {
            deltas.push_back(engine_->DeltaTime());
            // The second frame takes longer than the fixed time: the third is told the fixed time all the same.
            if (deltas.size() == 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            if (deltas.size() == 4)
                engine_->QuitGame();
        };
        engine_->Run();
        ASSERT_EQ(deltas.size(), 4u);
        EXPECT_EQ(deltas[0], 0.0);
        if (c.expected > 0.0) {
            for (std::size_t i = 1; i < deltas.size(); ++i)
                EXPECT_EQ(deltas[i], c.expected) << "frame " << i + 1;
        } else {
            EXPECT_EQ(deltas[2], cap) << "the slow frame's measured time, capped";
        }
        TearDown();
    }
}

TEST_F(EngineFrameTest, EditorModeRunsOnlyTheEditorsLogicWithTheUnscaledDelta)
{
    Start(true);
    engine_->SetTimeScale(0.0f);
    Frame();
    Frame();
    EXPECT_TRUE(recorder_->Entries("logic").empty());
    EXPECT_TRUE(recorder_->Entries("ui logic").empty());
    EXPECT_TRUE(recorder_->Entries("collision").empty());
    EXPECT_TRUE(recorder_->Entries("audio").empty());
    const auto editorLogic = recorder_->Entries("editor logic");
    ASSERT_EQ(editorLogic.size(), 2u);
    EXPECT_GT(editorLogic[1].delta, 0.0) << "the editor keeps the real frame time while the game's is 0";
    EXPECT_EQ(editorLogic[1].scale, 0.0);
    EXPECT_EQ(recorder_->Entries("editor draw").size(), 2u);
    EXPECT_EQ(editor_->updates, 2) << "the editor's own update follows its logic step";
    EXPECT_EQ(editor_->draws, 2);
}

TEST_F(EngineFrameTest, PauseStopsLevelLogicAndPhysicsButNotTheInterface)
{
    Start();
    engine_->SetPaused(true);
    EXPECT_TRUE(engine_->Paused());
    EXPECT_TRUE(engine_->GetSpace()->GetIsPaused());
    EXPECT_TRUE(engine_->UILevelSwitchPending());
    EXPECT_EQ(engine_->PendingUILevel(), "PauseMenu");
    Frame();
    Frame();
    EXPECT_TRUE(recorder_->Entries("logic").empty());
    EXPECT_TRUE(recorder_->Entries("camera logic").empty());
    EXPECT_TRUE(recorder_->Entries("collision").empty());
    EXPECT_TRUE(recorder_->Entries("rigid body").empty());
    EXPECT_TRUE(recorder_->Entries("async").empty());
    EXPECT_EQ(recorder_->Entries("ui logic").size(), 2u);
    EXPECT_EQ(recorder_->Entries("debug draw").size(), 2u);
    EXPECT_EQ(recorder_->Entries("audio").size(), 4u);

    // A second pause changes nothing; unpausing brings back the interface level shown before the pause, here
    // none: the interface space had no level and is emptied.
    engine_->GetUISpace()->SetName("InGameUI");
    engine_->SetPaused(true);
    EXPECT_FALSE(engine_->UILevelSwitchPending());
    engine_->SetPaused(false);
    EXPECT_TRUE(engine_->UILevelSwitchPending());
    EXPECT_EQ(engine_->PendingUILevel(), "");
    Frame();
    EXPECT_EQ(recorder_->Entries("logic").size(), 1u);
    EXPECT_EQ(recorder_->Entries("rigid body").size(), 1u);

    // Paused while an interface level is shown, the game returns to it.
    engine_->GetUISpace()->SetName("InGameUI");
    engine_->SetPaused(true);
    engine_->SetPaused(false);
    EXPECT_EQ(engine_->PendingUILevel(), "InGameUI");
}

// The window events of the real window (other tests' windows on the shared display take its focus); the
// test's own events carry no window.
static int DropRealWindowEvents(void*, SDL_Event* event)
{
    return event->type == SDL_WINDOWEVENT && event->window.windowID != 0 ? 0 : 1;
}

TEST_F(EngineFrameTest, LosingFocusPausesTheGameOutsideTheMenus)
{
    Start();
    SDL_SetEventFilter(DropRealWindowEvents, nullptr);
    struct Case {
        const char* level;
        Uint8 windowEvent;
        bool pauses;
    };
    // Other tests' windows on the shared display take the focus at any moment; only the events pushed here
    // (window id 0) may reach the engine, so a real focus change cannot decide a case.
    SDL_SetEventFilter(
        [](void*, SDL_Event* event) { return event->type != SDL_WINDOWEVENT || event->window.windowID == 0 ? 1 : 0; },
        nullptr);
    const Case cases[] = {{"Main Menu", SDL_WINDOWEVENT_FOCUS_LOST, false},
                          {"OptionsScreen", SDL_WINDOWEVENT_MINIMIZED, false},
                          {"Level 1", SDL_WINDOWEVENT_FOCUS_GAINED, false},
                          {"Level 1", SDL_WINDOWEVENT_FOCUS_LOST, true},
                          {"Level 1", SDL_WINDOWEVENT_MINIMIZED, true}};
    for (const Case& c : cases) {
        engine_->SetPaused(false);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine_->GetSpace()->SetName(c.level);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.windowEvent;
        SDL_PushEvent(&event);
        Frame();
        EXPECT_EQ(engine_->Paused(), c.pauses) << c.level << " " << int(c.windowEvent);
    }
    SDL_SetEventFilter(nullptr, nullptr);
}

TEST_F(EngineFrameTest, LevelSwitchEmptiesBothSpacesButSparesTheEditorsToolObjects)
{
    Start();
    GameObject* space = engine_->GetSpace();
    GameObject* uiSpace = engine_->GetUISpace();
    GameObject* player = engine_->CreateObject("Idrazel");
    player->AddChild(new GameObject("Rope"));
    engine_->CreateObject("ToolObject");
    uiSpace->AddChild(new GameObject("Health Bar"));
    uiSpace->AddChild(new GameObject("MouseDebug"));
    ASSERT_EQ(space->GetChildren().back(), space->FindChild("ToolObject"));

    std::vector<std::string> destroyed;
    struct Watch : Component {
        Watch(GameObject* owner, std::vector<std::string>& log) : Component(owner), log_(log) { }
        void On(const Destruction*) { log_.push_back(GetOwner()->GetName()); }
        std::vector<std::string>& log_;
    } watch(player, destroyed);
    player->AddComponent<EventListener<Destruction>>()->Connect(&watch, &Watch::On);

    Frame();
    EXPECT_EQ(space->GetChildren().size(), 2u) << "nothing is destroyed without a switch";

    engine_->RequestLevel("Second");
    EXPECT_TRUE(engine_->LevelSwitchPending());
    Frame();
    EXPECT_FALSE(engine_->LevelSwitchPending());
    EXPECT_EQ(engine_->GetLevelName(), "Second");
    EXPECT_EQ(destroyed, std::vector<std::string>{"Idrazel"});
    ASSERT_EQ(space->GetChildren().size(), 1u);
    EXPECT_EQ(space->GetChildren()[0]->GetName(), "ToolObject");
    ASSERT_EQ(uiSpace->GetChildren().size(), 1u);
    EXPECT_EQ(uiSpace->GetChildren()[0]->GetName(), "MouseDebug");
}

TEST_F(EngineFrameTest, ScriptErrorsStopTheGameAndEmptyTheSpacesEveryFrame)
{
    struct Case {
        std::function<void()> fault;
        const char* heading;
        const char* lastError;
    };
    const Case cases[] = {
        {[] { throw Lua::LuaException("Door.lua:3: attempt to call a nil value"); }, "LUA ERROR DURING LOGIC UPDATE",
         "Door.lua:3: attempt to call a nil value"},
        {[] { throw std::runtime_error("anything else"); }, "ERROR DURING LOGIC UPDATE",
         "Unknown error during runtime"},
    };
    for (const Case& c : cases) {
        Start();
        bool failed = false;
        recorder_->onLogic = [&] {
            if (!failed) {
                failed = true;
                c.fault();
            }
        };
        engine_->CreateObject("Crate");
        ScopedMessageSink streams;
        Frame();
        const std::string printed = streams.TakeOutput();
        EXPECT_FALSE(engine_->GameRunning()) << c.heading;
        EXPECT_TRUE(engine_->StoppedOnError());
        EXPECT_EQ(engine_->LastError(), c.lastError);
        std::string expected = std::string("#########################\n") + c.heading + "\n";
        if (std::string(c.heading).find("LUA") == 0)
            expected += std::string(c.lastError) + "\n";
        expected += "#########################\n";
        EXPECT_NE(printed.find(expected), std::string::npos) << printed;
        // The interrupted send leaves the camera's logic out for this frame.
        EXPECT_TRUE(recorder_->Entries("camera logic").empty());
        EXPECT_TRUE(engine_->GetSpace()->GetChildren().empty()) << "emptied in the same frame's destruction step";
        engine_->CreateObject("Late");
        Frame();
        EXPECT_TRUE(engine_->GetSpace()->GetChildren().empty()) << "and in every frame after it";
        TearDown();
    }
}

// The level's bottom, below which a player has fallen out of the level: the lowest edge of any collision box
// of the level, nested objects' too, the player's own left out; without a box, nothing is below the level.
TEST_F(EngineFrameTest, TheLevelBottomIsTheLowestEdgeOfItsBoxes)
{
    Start();
    EXPECT_EQ(engine_->GetLevelBottom(), std::numeric_limits<float>::lowest());
    const auto boxAt = [](GameObject* object, float y, float height) {
        object->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, y, 0.0f));
        object->GetComponent<Transform>()->SetScale(glm::vec2(10.0f, height));
        object->AddComponent<BoxColliderComp>()->SetColliderScale(1.0f, 1.0f);
        return object;
    };
    boxAt(engine_->CreateObject("Ground"), -30.0f, 20.0f);
    EXPECT_FLOAT_EQ(engine_->GetLevelBottom(), -40.0f);
    GameObject* pit = boxAt(engine_->CreateObject("KillPit"), -70.0f, 20.0f);
    boxAt(pit->AddChild(new GameObject("Spikes")), -95.0f, 10.0f);
    boxAt(engine_->CreateObject("Idrazel"), -500.0f, 12.0f);
    engine_->CreateObject("Sky")->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, -900.0f, 0.0f));
    EXPECT_FLOAT_EQ(engine_->GetLevelBottom(), -100.0f);
}

TEST_F(EngineFrameTest, RequestsOfScriptsAndComponents)
{
    Start();
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });

    engine_->SetPlayerPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    GameObject* player = engine_->CreateObject("Idrazel");
    EXPECT_EQ(engine_->GetSpace()->GetChildren().back(), player);
    player->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 7.0f));
    engine_->SetPlayerPosition(glm::vec3(3.0f, 4.5f, 50.0f));
    EXPECT_EQ(player->GetComponent<Transform>()->GetTranslation(), glm::vec3(3.0f, 4.5f, 7.0f));
    const std::vector<std::pair<std::string, int>> expected = {{"Player not found!", 2},
                                                               {"Player moved to position: <3, 4.5, 7>", 1}};
    EXPECT_EQ(messages, expected);

    // Requests reach a listener only where one exists; the engine creates none.
    engine_->SendResetEvent(4);
    engine_->LoadLevel("Tutorial");
    EXPECT_EQ(engine_->GetSpace()->GetComponent<EventListener<Reset>>(), nullptr);
    EXPECT_EQ(engine_->GetSpace()->GetComponent<EventListener<LevelLoad>>(), nullptr);
    struct Catch : Component {
        explicit Catch(GameObject* owner) : Component(owner) { }
        void OnReset(const Reset* event) { reset = event->value; }
        void OnLevel(const LevelLoad* event) { level = event->levelName, fade = event->fadeTime; }
        int reset = 0;
        std::string level;
        float fade = 0.0f;
    } catcher(engine_->GetSpace());
    engine_->GetSpace()->AddComponent<EventListener<Reset>>()->Connect(&catcher, &Catch::OnReset);
    engine_->GetSpace()->AddComponent<EventListener<LevelLoad>>()->Connect(&catcher, &Catch::OnLevel);
    engine_->SendResetEvent(4);
    engine_->LoadLevel("Tutorial");
    EXPECT_EQ(catcher.reset, 4);
    EXPECT_EQ(catcher.level, "Tutorial");
    EXPECT_EQ(catcher.fade, 1.0f);
    EXPECT_FALSE(engine_->LevelSwitchPending()) << "the level loader decides when to switch";

    // Skipping to the end switches both levels in this frame and looks for the checkpoint in the next.
    engine_->SkipToEndOfGame();
    EXPECT_EQ(engine_->GetLevelName(), "Olympus");
    EXPECT_EQ(engine_->PendingUILevel(), "InGameUI");
    messages.clear();
    Frame();
    EXPECT_FALSE(engine_->LevelSwitchPending());
    Frame();
    EXPECT_NE(
        std::find(messages.begin(), messages.end(), std::make_pair(std::string("Final Checkpoint was not found"), 5)),
        messages.end());

    engine_->QuitGame();
    EXPECT_TRUE(engine_->QuitRequested());
}
