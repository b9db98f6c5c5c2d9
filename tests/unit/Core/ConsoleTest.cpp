// The console: message levels and output, the kept and drawn messages with their fading, the command line
// with its Shift table and history, Return running the line, and logging from many threads.
#include "Core/Console.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Keycodes.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Engine.h"
#include "Graphics/DrawEvents.h"
#include "Platform/Lua/LuaException.h"
#include "Scripting/LuaEngine.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

using namespace KestrinEngine;
namespace Keys = KestrinEngine::Input::Keycodes;

namespace {

void Type(Console& console, const std::string& text)
{
    for (char c : text)
        console.OnKey(static_cast<unsigned char>(c), 0);
}

// Every console of a test writes its log file into the test's own folder.
class ConsoleTest : public testing::Test {
protected:
    KestrinTest::TemporaryFolder logs_;
};

class RecordingScreen : public ConsoleScreen {
public:
    glm::vec2 GetScreenSize() const override { return {1280.0f, 720.0f}; }
    void RenderText(const std::string& text, float x, float y, float scale, const glm::vec4& colour) override
    {
        texts.push_back({text, x, y, colour});
        scales.push_back(scale);
    }
    void FillRect(const glm::vec2& lowerLeft, const glm::vec2& size, const glm::vec4& colour) override
    {
        boxes.push_back({lowerLeft, size, colour});
    }

    struct Box {
        glm::vec2 lowerLeft, size;
        glm::vec4 colour;
    };
    std::vector<ConsoleLine> texts;
    std::vector<float> scales;
    std::vector<Box> boxes;
};

} // namespace

TEST_F(ConsoleTest, LogKeepsNewestFirstAndPrintsPrefixes)
{
    Console console(nullptr, logs_.Path());
    ScopedMessageSink streams;
    for (int level = 0; level <= 6; ++level)
        console.Log("message " + std::to_string(level), level);
    EXPECT_EQ(streams.TakeOutput(),
              "message 0\nmessage 1\nWARNING: message 2\nmessage 3\nmessage 4\nERROR: message 5\nmessage 6\n");
    const std::deque<ConsoleEntry> entries = console.Entries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.front().text, "message 6");
    EXPECT_EQ(entries.back().level, 0);
}

TEST_F(ConsoleTest, ReceivesEngineMessagesWhileItExists)
{
    {
        Console console(nullptr, logs_.Path());
        ScopedMessageSink streams;
        LogMessage("from a part of the engine", Warning);
        EXPECT_EQ(streams.TakeOutput(), "WARNING: from a part of the engine\n");
        ASSERT_EQ(console.Entries().size(), 1u);
        EXPECT_EQ(console.Entries().front().level, Warning);
    }
    ScopedMessageSink streams;
    LogMessage("after the console", Error);
    EXPECT_EQ(streams.TakeOutput(), "ERROR: after the console\n");
}

TEST_F(ConsoleTest, WorkerThreadsLogWhileTheMainThreadDraws)
{
    Console console(nullptr, logs_.Path());
    RecordingScreen screen;
    console.SetScreen(&screen);
    ScopedMessageSink streams;
    std::atomic<int> running{8};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                if (i % 2)
                    LogMessage("worker " + std::to_string(t), UserMessage);
                else
                    console.Log("direct " + std::to_string(t), UserMessage);
            }
            --running;
        });
    int frames = 0;
    while (running > 0 || frames < 10) {
        console.DrawFrame(0.01f);
        ++frames;
    }
    for (std::thread& worker : workers)
        worker.join();
    const std::string printed = streams.TakeOutput();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2400);
    console.DrawFrame(0.0f);
    EXPECT_EQ(console.Entries().size(), Console::KeptEntries);
}

TEST_F(ConsoleTest, KeepsAHundredMessagesAfterADraw)
{
    Console console(nullptr, logs_.Path());
    ScopedMessageSink streams;
    for (int i = 0; i < 101; ++i)
        console.Log(std::to_string(i), UserMessage);
    EXPECT_EQ(console.Entries().size(), 101u);
    console.DrawFrame(0.0f);
    const std::deque<ConsoleEntry> entries = console.Entries();
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.back().text, "1");
    EXPECT_EQ(entries.front().text, "100");
}

TEST_F(ConsoleTest, OpenConsoleDrawsTheCommandLineAndTheNewest32Messages)
{
    Console console(nullptr, logs_.Path());
    ScopedMessageSink streams;
    for (int i = 0; i < 40; ++i)
        console.Log(std::to_string(i), i % 6);
    console.OnKey(SDLK_BACKQUOTE, 0);
    Type(console, "x");
    const std::vector<ConsoleLine> lines = console.VisibleLines();
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0].text, "Command: x");
    EXPECT_EQ(lines[0].y, 10.0f);
    EXPECT_EQ(lines[1].text, "39");
    EXPECT_EQ(lines[1].y, 26.0f);
    EXPECT_EQ(lines[1].colour, glm::vec4(0.8f, 0.0f, 0.8f, 1.0f)); // level 3
    EXPECT_EQ(lines[32].text, "8");
    EXPECT_EQ(lines[32].y, 10.0f + 32 * 16.0f);
    EXPECT_EQ(lines[32].colour, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f)); // level 2 at full opacity while open
}

TEST_F(ConsoleTest, ClosedConsoleFadesUserMessagesAndHidesTheRest)
{
    Console console(nullptr, logs_.Path());
    ScopedMessageSink streams;
    console.Log("ten seconds ago", UserMessage);
    console.DrawFrame(6.0f);
    console.Log("archetype missing", MissingArchetype);
    console.Log("a warning", Warning);
    console.Log("an error", Error);
    console.Log("a message", Message);
    console.DrawFrame(0.0f);
    console.Log("now", 3);
    console.DrawFrame(4.0f); // the fade runs on the console's own clock, advanced only by draws

    const std::vector<ConsoleLine> lines = console.VisibleLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "now");
    EXPECT_FLOAT_EQ(lines[0].colour.a, 0.5f);
    EXPECT_EQ(lines[0].y, 10.0f);
    EXPECT_EQ(lines[1].text, "archetype missing");
    EXPECT_FLOAT_EQ(lines[1].colour.a, 0.5f);
    EXPECT_EQ(lines[1].y, 26.0f);
    EXPECT_EQ(lines[2].text, "ten seconds ago");
    EXPECT_LT(lines[2].colour.a, 0.0f);
}

TEST_F(ConsoleTest, TheLevelSpacesDebugDrawAdvancesItsClock)
{
    GameObject space("Space");
    Console console(nullptr, logs_.Path());
    space.AddComponent<Events::EventListener<Events::DebugDraw>>()->Connect(&console,
                                                                            &Console::Draw<Events::DebugDraw>);
    Events::DebugDraw event{};
    event.deltaTime = 0.5f;
    event.timeScale = 0.5f;
    event.scaledDeltaTime = 0.25f;
    Events::SendEvent(&space, event);
    EXPECT_FLOAT_EQ(console.Elapsed(), 0.25f);
}

TEST_F(ConsoleTest, DrawsOnItsScreen)
{
    Console console(nullptr, logs_.Path());
    RecordingScreen screen;
    console.SetScreen(&screen);
    ScopedMessageSink streams;
    console.Log("hello", UserMessage);
    console.DrawFrame(0.0f);
    EXPECT_TRUE(screen.boxes.empty());
    ASSERT_EQ(screen.texts.size(), 1u);
    EXPECT_EQ(screen.texts[0].text, "hello");

    console.TextSize = 20.0f;
    console.OnKey(SDLK_BACKQUOTE, 0);
    console.DrawFrame(0.0f);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].lowerLeft, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(screen.boxes[0].size.x, 1280.0f);
    EXPECT_FLOAT_EQ(screen.boxes[0].size.y, 216.0f);
    EXPECT_EQ(screen.boxes[0].colour, glm::vec4(0.0f, 0.0f, 0.0f, 0.3f));
    ASSERT_EQ(screen.texts.size(), 3u);
    EXPECT_EQ(screen.texts[1].text, "Command: ");
    EXPECT_EQ(screen.texts[2].y, 30.0f);
    EXPECT_EQ(screen.scales.back(), 20.0f);
}

TEST_F(ConsoleTest, BackquoteOpensAndClosesAndPauses)
{
    GameObject space("Space");
    space.SetPaused(true); // paused before the console opened: closing it unpauses all the same
    Console console(nullptr, logs_.Path());
    console.SetLevelSpace(&space);
    std::vector<bool> pauses;
    console.SetPauseHandler([&](bool paused) { pauses.push_back(paused); });
    console.OnKey(SDLK_BACKQUOTE, 0);
    EXPECT_TRUE(console.IsOpen());
    EXPECT_TRUE(space.GetIsPaused());
    EXPECT_EQ(console.CommandLine(), "");
    console.OnKey(SDLK_BACKQUOTE, KMOD_LSHIFT);
    EXPECT_FALSE(console.IsOpen());
    EXPECT_FALSE(space.GetIsPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(ConsoleTest, ShiftTable)
{
    struct Case {
        int key;
        unsigned short modifiers;
        char typed;
    };
    const Case cases[] = {
        {'a', KMOD_LSHIFT, 'A'},  {'z', KMOD_RSHIFT, 'Z'},  {'a', 0, 'a'},           {'[', KMOD_LSHIFT, '['},
        {'\'', KMOD_LSHIFT, '"'}, {',', KMOD_LSHIFT, '<'},  {'-', KMOD_LSHIFT, '_'}, {'.', KMOD_LSHIFT, '>'},
        {'/', KMOD_LSHIFT, '?'},  {'0', KMOD_LSHIFT, ')'},  {'1', KMOD_LSHIFT, '!'}, {'2', KMOD_LSHIFT, '@'},
        {'3', KMOD_LSHIFT, '#'},  {'4', KMOD_LSHIFT, '$'},  {'5', KMOD_LSHIFT, '%'}, {'6', KMOD_LSHIFT, '^'},
        {'7', KMOD_LSHIFT, '&'},  {'8', KMOD_LSHIFT, '*'},  {'9', KMOD_LSHIFT, '('}, {';', KMOD_LSHIFT, ':'},
        {'=', KMOD_LSHIFT, '+'},  {'\\', KMOD_LSHIFT, '|'}, {'9', KMOD_LCTRL, '9'},  {' ', KMOD_LSHIFT, ' '},
    };
    for (const Case& c : cases) {
        Console console(nullptr, logs_.Path());
        console.OnKey(SDLK_BACKQUOTE, 0);
        console.OnKey(c.key, c.modifiers);
        EXPECT_EQ(console.CommandLine(), std::string(1, c.typed)) << c.key;
    }
}

TEST_F(ConsoleTest, TypingNeedsTheConsoleOpen)
{
    Console console(nullptr, logs_.Path());
    Type(console, "abc");
    console.OnKey(Keys::Return, 0);
    EXPECT_EQ(console.CommandLine(), "");
    EXPECT_TRUE(console.History().empty());
    console.OnKey(SDLK_BACKQUOTE, 0);
    Type(console, "ab");
    console.OnKey(Keys::F1, 0);
    console.OnKey(Keys::Tab, 0);
    EXPECT_EQ(console.CommandLine(), "ab");
}

TEST_F(ConsoleTest, ReturnRunsTheLineAndKeepsItInTheHistory)
{
    Console console(nullptr, logs_.Path());
    std::vector<std::string> run;
    console.SetCommandRunner([&](const std::string& line) {
        run.push_back(line);
        if (line == "fail")
            throw std::runtime_error("unexpected");
        if (line == "lua")
            throw Lua::LuaException("bad argument #1 to 'KeyDown'");
    });
    console.OnKey(SDLK_BACKQUOTE, 0);
    ScopedMessageSink streams;
    Type(console, "print(1)");
    console.OnKey(Keys::Return, 0);
    console.OnKey(Keys::Return, 0); // an empty line is logged, run and kept too
    Type(console, "fail");
    console.OnKey(Keys::Return, 0);
    Type(console, "lua");
    console.OnKey(Keys::Return, 0);
    EXPECT_EQ(streams.TakeOutput(),
              "print(1)\n\nfail\nERROR: Something about what you entered was wrong but I don't know what\n"
              "lua\nERROR: bad argument #1 to 'KeyDown'\n");
    EXPECT_EQ(run, (std::vector<std::string>{"print(1)", "", "fail", "lua"}));
    EXPECT_EQ(console.History(), (std::vector<std::string>{"print(1)", "", "fail", "lua"}));
    EXPECT_EQ(console.CommandLine(), "");
    EXPECT_EQ(console.Entries()[1].level, Message);
    EXPECT_EQ(console.Entries()[0].level, Error);
}

TEST_F(ConsoleTest, ReturnRunsTheLineInTheEnginesLuaState)
{
    Console console(nullptr, logs_.Path());
    LuaEngine lua(nullptr);
    console.SetCommandRunner([&](const std::string& line) { lua.RunString(line.c_str()); });
    console.OnKey(SDLK_BACKQUOTE, 0);
    ScopedMessageSink streams;
    Type(console, "answer = 6 * 7");
    console.OnKey(Keys::Return, 0);
    Type(console, "this is not lua");
    console.OnKey(Keys::Return, 0);
    const std::string printed = streams.TakeOutput();
    lua_getglobal(lua.GetState(), "answer");
    EXPECT_EQ(lua_tointeger(lua.GetState(), -1), 42);
    lua_pop(lua.GetState(), 1);
    EXPECT_NE(printed.find("this is not lua\nERROR: [string \"this is not lua\"]:1:"), std::string::npos) << printed;
    EXPECT_EQ(console.Entries().front().level, Error);
}

TEST_F(ConsoleTest, HistoryWithUpAndDown)
{
    Console console(nullptr, logs_.Path());
    console.OnKey(SDLK_BACKQUOTE, 0);
    Type(console, "typed");
    console.OnKey(Keys::Up, 0);
    EXPECT_EQ(console.CommandLine(), "typed"); // nothing to recall yet

    ScopedMessageSink streams;
    for (const char* line : {"one", "two"}) {
        Type(console, line);
        console.OnKey(Keys::Return, 0);
    }
    console.OnKey(Keys::Up, 0);
    EXPECT_EQ(console.CommandLine(), "two");
    console.OnKey(Keys::Up, 0);
    console.OnKey(Keys::Up, 0);
    EXPECT_EQ(console.CommandLine(), "typedone");
    console.OnKey(Keys::Down, 0);
    EXPECT_EQ(console.CommandLine(), "two");
    console.OnKey(Keys::Down, 0);
    EXPECT_EQ(console.CommandLine(), "");

    // Up and Backspace work while the console is closed; the line shows when it opens.
    console.OnKey(SDLK_BACKQUOTE, 0);
    console.OnKey(Keys::Up, 0);
    console.OnKey(Keys::Backspace, 0);
    EXPECT_EQ(console.CommandLine(), "tw");
    console.OnKey(Keys::Backspace, 0);
    console.OnKey(Keys::Backspace, 0);
    console.OnKey(Keys::Backspace, 0);
    EXPECT_EQ(console.CommandLine(), "");
}

TEST_F(ConsoleTest, WritesEveryMessageToTheLogFile)
{
    {
        Console console(nullptr, logs_.Path());
        ScopedMessageSink streams;
        console.Log("first message", Message);
        std::thread([] { LogMessage("from a worker", Warning); }).join();
    }
    const std::string log = logs_.Read("log_0001.log");
    EXPECT_NE(log.find("CPU Cores: "), std::string::npos);
    const std::size_t first = log.find("\nfirst message\n");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_GT(log.find("\nfrom a worker\n"), first);
}

// With the editor running, messages also reach its message window, those of other threads in the next frame.
TEST_F(ConsoleTest, ForwardsMessagesToTheEditorsWindow)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A copy of the test project: the editor writes into the project it edits (its level lists).
    KestrinTest::TemporaryFolder project;
    std::filesystem::copy(KESTRIN_TEST_DATA_DIR "/Project", project.Path(), std::filesystem::copy_options::recursive);
    KestrinTest::ScopedWorkingDirectory workingDirectory(project.Path());
    EngineOptions options;
    options.windowed = true;
    options.editor = true;
    EditorEngine* editor = nullptr;
    options.editorFactory = [&editor](Engine& engine) {
        auto made = std::make_unique<EditorEngine>(&engine, false);
        editor = made.get();
        return made;
    };
    ScopedMessageSink streams;
    {
        Engine engine(&options);
        ASSERT_TRUE(engine.StartedUp());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(engine.GetEditor(), editor);
        Console console(nullptr, logs_.Path());
        console.SetEditorLookup([&engine] { return engine.GetEditor(); });
        // The window's lines, newest first.
        const auto& lines = editor->Context().messageWindow->Lines();
        const auto newest = [&lines] { return static_cast<const EditorText*>(lines.front())->Text(); };
        const std::size_t before = lines.size();
        console.Log("on the main thread", Error);
        std::thread([] { LogMessage("on a worker", Warning); }).join();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(newest(), "on the main thread");
        console.DrawFrame(0.0f);
        ASSERT_EQ(lines.size(), before + 2);
        EXPECT_EQ(newest(), "on a worker");
    }
}
