// The input manager: key slots and frame transitions, mouse buttons and positions, the key-name table,
// recording, playback and random input.
#include "Core/InputManager.h"
#include "Core/Keycodes.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"

#include "support/LuaTestState.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

using namespace KestrinEngine::Input;
namespace fs = std::filesystem;

namespace {

// Stands in for a camera when window positions are converted. GetViewportSize hands out half the
// visible width and height, so a camera built with {640, 360} at the origin maps the 1280 x 720
// window one unit to one pixel, with its centre at zero. Tests pass its address to the manager, so
// it must live as long as positions are still asked for.
class FakeCamera : public CameraView {
public:
    FakeCamera(glm::vec2 halfSize, glm::vec3 position) : halfSize_(halfSize), position_(position) { }
    glm::vec2 GetViewportSize() const override { return halfSize_; }
    glm::vec3 GetViewPosition() const override { return position_; }
    void MoveTo(glm::vec3 position) { position_ = position; }

private:
    glm::vec2 halfSize_;
    glm::vec3 position_;
};

// A live input manager for a 1280 x 720 window.
struct LiveInput : InputManager {
    // The four arguments choose recording, playback, the recording's file and random input; here
    // they are all off. The window size is set because a pointer position is turned into a
    // fraction of the window before a camera is applied.
    LiveInput() : InputManager(false, false, nullptr, false) { SetWindowSize(1280, 720); }
};

// Builds a key event for HandleEvent. The repeat flag marks a press that the system sends again
// while a key is held, which must not count as a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    return event;
}

// The position is in window pixels with the origin at the top left and y running down, while world
// and interface coordinates have y running up.
SDL_Event MotionEvent(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A fresh folder for one test's files.
class TempFolder {
public:
    // Only joins the path and creates nothing, so a test can still check that a file is absent.
    fs::path operator/(const std::string& name) const { return folder_.Path() / name; }

private:
    // The tests declare their folder before the input managers, so destruction in reverse order
    // keeps this alive until a manager has written its last record.
    KestrinTest::TemporaryFolder folder_;
};

// A file that is empty and one that cannot be opened both give an empty string, so an empty result
// does not show that the file exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opens the file anew on each call. Called while a recording is still running, it therefore sees
// only the records that have already reached the file.
std::vector<InputRecord> ReadRecords(const fs::path& path)
{
    std::ifstream in(path);
    return ReadInputRecords(in);
}

constexpr double Frame = 1.0 / 60.0;

} // namespace

// A tap: a key or button pressed and released between two frames counts as down and pressed for the frame
// that follows, and as up from the next one; pressed and released again in that frame, it stays down for it.
TEST(InputManager, ATapWithinOneFrameIsDownAndTriggeredForThatFrame)
{
    // Holds the two events of a tap and the two queries that observe it, so one loop can put a key
    // and both main mouse buttons through the same steps.
    struct Case {
        const char* name;
        SDL_Event press;
        SDL_Event release;
        std::function<bool(const InputManager&)> down;
        std::function<bool(const InputManager&)> triggered;
    };
    const Case cases[] = {
        {"key", KeyEvent(SDL_KEYDOWN, SDLK_a), KeyEvent(SDL_KEYUP, SDLK_a),
         [](const InputManager& in) { return in.KeyDown(Keycodes::A); },
         [](const InputManager& in) { return in.KeyTriggered(Keycodes::A); }},
        {"left button", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
         ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), [](const InputManager& in) { return in.IsLeftMouseDown(); },
         [](const InputManager& in) { return in.IsLeftMouseTriggered(); }},
        {"right button", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
         ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), [](const InputManager& in) { return in.IsRightMouseDown(); },
         [](const InputManager& in) { return in.IsRightMouseTriggered(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveInput input;
        // Starts the first frame with no time passed. Events handed in after an Update show in the
        // queries at once and belong to that frame until the next Update.
        input.Update(0.0);
        input.HandleEvent(c.press, nullptr, nullptr);
        // Press and release fall in the same frame, so the release has to wait for the next
        // Update. Applied at once, it would hide the tap from a frame that polls the state only
        // after its events are in.
        input.HandleEvent(c.release, nullptr, nullptr);
        EXPECT_TRUE(c.down(input));
        EXPECT_TRUE(c.triggered(input));
        input.Update(Frame);
        EXPECT_FALSE(c.down(input));
        EXPECT_FALSE(c.triggered(input));

        // Two taps in one frame, the second still held when the frame begins: down through both frames.
        input.HandleEvent(c.press, nullptr, nullptr);
        input.HandleEvent(c.release, nullptr, nullptr);
        // The second press must cancel the release still waiting from the first tap; otherwise the
        // next Update would let go of a key that is held. It is not triggered in the new frame,
        // since the press belongs to the one before.
        input.HandleEvent(c.press, nullptr, nullptr);
        input.Update(Frame);
        EXPECT_TRUE(c.down(input));
        EXPECT_FALSE(c.triggered(input));
        // A release in a later frame than the press takes effect at once.
        input.HandleEvent(c.release, nullptr, nullptr);
        EXPECT_FALSE(c.down(input));
    }
}

// The frame's state is recorded before the tap ends, so a recording holds it and plays it back.
TEST(InputManager, ATapReachesTheRecordingAndItsPlayback)
{
    TempFolder folder;
    const fs::path file = folder / "tap.input";
    {
        // The recorder has a scope of its own because the last state is written when the manager
        // is destroyed; the file is complete only after the closing brace.
        InputManager input(true, false, file.c_str(), false);
        input.Update(0.0);
        input.Update(Frame);
        input.OnMouseButtonPressed(SDL_BUTTON_LEFT);
        input.OnMouseButtonReleased(SDL_BUTTON_LEFT);
        input.OnKeyPressed(Keycodes::Space);
        input.OnKeyReleased(Keycodes::Space);
        // The first of these four updates ends the tap's frame and gives its state a duration of
        // one frame. The other three make up the final state with nothing pressed.
        for (int frame = 0; frame < 4; ++frame)
            input.Update(Frame);
    }
    const std::vector<InputRecord> records = ReadRecords(file);
    // Three states: nothing pressed, the tap, nothing pressed again. In the button word bit 0 is
    // the left button.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].buttons, 1u);
    EXPECT_EQ(records[1].keys[2], 1u); // slot 32: word 2, down bit 0
    EXPECT_NEAR(records[1].duration, Frame, 1e-6);
    EXPECT_EQ(records[2].buttons, 0u);

    // The recording holds five frames of time, as its first Update passed none. Eight updates run
    // beyond its end, so the counts would also catch a click or key press repeated after playback
    // stops.
    InputManager input(false, true, file.c_str(), false);
    int clicks = 0, jumps = 0;
    for (int frame = 0; frame < 8; ++frame) {
        input.Update(frame == 0 ? 0.0 : Frame);
        // Adds one for each frame in which the click is reported, so a lost click gives 0 and a
        // repeated one 2 or more.
        clicks += input.IsLeftMouseTriggered();
        jumps += input.KeyTriggered(Keycodes::Space);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(jumps, 1);
}

// Down lasts as long as the key is held, triggered only for the frame of the press. The skip query
// follows the triggered state of Space, so holding the key must not skip again and again.
TEST(InputManager, HeldKeyTriggersInItsFirstFrameOnly)
{
    LiveInput input;
    input.Update(0.0);
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), nullptr, nullptr);
    EXPECT_TRUE(input.KeyTriggered(Keycodes::Space));
    EXPECT_TRUE(input.IsSkipTriggered());
    for (int frame = 0; frame < 3; ++frame) {
        input.Update(Frame);
        // The repeated press arrives in a later frame than the first. It must leave the key down
        // without setting the triggered state again.
        input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true), nullptr, nullptr);
        EXPECT_TRUE(input.KeyDown(Keycodes::Space));
        EXPECT_FALSE(input.KeyTriggered(Keycodes::Space));
        EXPECT_FALSE(input.IsSkipTriggered());
    }
    // The press lies in an earlier frame, so this release shows without waiting for an Update.
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE), nullptr, nullptr);
    EXPECT_FALSE(input.KeyDown(Keycodes::Space));
}

// Small codes are their own slot. Codes with the 0x40000000 bit use their low part, so F1,
// 0x4000003A, gives 0x3A = 58, which is also the code of a colon. A code outside the slots gives
// -1.
TEST(InputManager, KeyCodesMapToSlots)
{
    struct Case {
        int code;
        int slot;
    };
    const Case cases[] = {
        {Keycodes::A, 97},         {Keycodes::Escape, 27},
        {Keycodes::F1, 58},        {':', 58},
        {Keycodes::Right, 79},     {Keycodes::LeftCtrl, 224},
        {Keycodes::RightAlt, 230}, {0x400001F0, -1},
        {0x400000FF, -1},          {-1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputManager::KeySlot(c.code), c.slot) << c.code;

    // Every key of the name table has a slot of its own.
    const LiveInput input;
    // A set drops duplicates, so 70 entries for 70 names prove that no two named keys share a
    // slot, and the missing -1 that none is without one.
    std::set<int> slots;
    for (const std::string& name : input.KeyNames())
        slots.insert(InputManager::KeySlot(InputManager::StringToCode(name)));
    EXPECT_EQ(slots.size(), 70u);
    EXPECT_EQ(slots.count(-1), 0u);
}

// F1 and the colon both fall on slot 58, and only the slot is stored. Pressing one is therefore
// seen as pressing the other, both as down and as triggered.
TEST(InputManager, KeysSharingASlotShareTheirState)
{
    LiveInput input;
    input.OnKeyPressed(Keycodes::F1);
    EXPECT_TRUE(input.KeyDown(':'));
    EXPECT_TRUE(input.KeyTriggered(':'));
}

TEST(InputManager, KeysWithoutASlotAreIgnored)
{
    LiveInput input;
    // RightAlt is slot 230, in the last of the 15 key words: 230 / 16 = 14. It is held first to
    // show whether a later call with a bad code disturbs a real key.
    input.OnKeyPressed(Keycodes::RightAlt);
    // With 16 slots to a word, 15 words hold slots 0 to 239. The code 0x400000F0 would be slot
    // 240, the first one past the end, so a missing range check would reach outside the words.
    // Presses, queries and releases must all cope with such codes.
    for (int code : {0x400000F0, 0x400000FF, 0x400001F5, -5}) {
        input.OnKeyPressed(code);
        EXPECT_FALSE(input.KeyDown(code)) << code;
        EXPECT_FALSE(input.KeyTriggered(code)) << code;
        input.OnKeyReleased(code);
    }
    EXPECT_TRUE(input.KeyDown(Keycodes::RightAlt));
    EXPECT_FALSE(input.IsLeftMouseDown());
}

// The manager's button numbers differ from SDL's, and the left, right and skip queries must agree
// with them.
TEST(InputManager, MouseButtonsByNumber)
{
    struct Case {
        Uint8 sdlButton;
        int number;
        bool left;
        bool right;
    };
    // The mapping is no plain subtraction. SDL counts left, middle, right, X1, X2 as 1 to 5, while
    // the manager has right before middle and X2 before X1, so SDL's 3 becomes 1 and its 5 becomes
    // 3.
    const Case cases[] = {
        {SDL_BUTTON_LEFT, 0, true, false}, {SDL_BUTTON_RIGHT, 1, false, true}, {SDL_BUTTON_MIDDLE, 2, false, false},
        {SDL_BUTTON_X2, 3, false, false},  {SDL_BUTTON_X1, 4, false, false},
    };
    for (const Case& c : cases) {
        LiveInput input;
        input.Update(0.0);
        input.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, c.sdlButton), nullptr, nullptr);
        // Runs one number past either end of the valid range 0 to 4; -1 and 5 must read as not
        // down. The comparison also shows that a press sets no button but its own.
        for (int number = -1; number <= 5; ++number)
            EXPECT_EQ(input.IsButtonDown(number), number == c.number) << int(c.sdlButton) << " " << number;
        EXPECT_EQ(input.IsLeftMouseDown(), c.left);
        EXPECT_EQ(input.IsLeftMouseTriggered(), c.left);
        EXPECT_EQ(input.IsRightMouseDown(), c.right);
        EXPECT_EQ(input.IsRightMouseTriggered(), c.right);
        // Either main button skips, as Space does; the middle and extra buttons do not.
        EXPECT_EQ(input.IsSkipTriggered(), c.left || c.right);
        input.Update(Frame);
        EXPECT_FALSE(input.IsLeftMouseTriggered() || input.IsRightMouseTriggered());
        EXPECT_TRUE(input.IsButtonDown(c.number));
        input.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONUP, c.sdlButton), nullptr, nullptr);
        EXPECT_FALSE(input.IsButtonDown(c.number));
    }
    LiveInput input;
    // SDL's named buttons end at 5. A mouse with more of them must not change the state of a known
    // one.
    input.OnMouseButtonPressed(6);
    for (int number = 0; number < 5; ++number)
        EXPECT_FALSE(input.IsButtonDown(number));
}

// A position is the pointer's fraction of the window, less a half, times the camera's full extent,
// plus the camera's position. The y term is negated because window y runs down. The z comes
// straight from the camera.
TEST(InputManager, MouseWorldPositionFollowsTheCamera)
{
    LiveInput input;
    // With no camera named and no motion yet, there is nothing to convert with and the position is
    // zero.
    EXPECT_EQ(input.GetMousePosition(), glm::vec3(0.0f));
    FakeCamera main({160.0f, 100.0f}, {10.0f, 20.0f, 15.0f});
    FakeCamera ui({640.0f, 360.0f}, {0.0f, 0.0f, 15.0f});
    // The pointer is a quarter of the way across and down: 320 / 1280 and 180 / 720. For the main
    // camera that gives x = 320 * -0.25 + 10 = -70 and y = -200 * -0.25 + 20 = 70.
    input.HandleEvent(MotionEvent(320, 180), &main, &ui);

    const glm::vec3 world = input.GetMousePosition();
    EXPECT_FLOAT_EQ(world.x, 2.0f * 160.0f * (0.25f - 0.5f) + 10.0f);
    EXPECT_FLOAT_EQ(world.y, -2.0f * 100.0f * (0.25f - 0.5f) + 20.0f);
    EXPECT_FLOAT_EQ(world.z, 15.0f);
    EXPECT_EQ(input.GetUIMousePosition(), glm::vec3(-320.0f, 180.0f, 15.0f));
    EXPECT_EQ(input.GetMouseGlobalPosition(), glm::vec2(320.0f, 180.0f));

    // The camera moves by (100, -50) with no new motion event, and the world position moves with
    // it. The conversion must therefore use the camera's present position, not a result kept from
    // the last event. The interface camera has not moved, so its position stays.
    main.MoveTo({110.0f, -30.0f, 15.0f});
    EXPECT_EQ(input.GetMousePosition(), world + glm::vec3(100.0f, -50.0f, 0.0f));
    EXPECT_EQ(input.GetUIMousePosition(), glm::vec3(-320.0f, 180.0f, 15.0f));
}

// Names and codes must convert both ways without loss for the keys in the table.
TEST(InputManager, KeyNameTable)
{
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"Unknown", 0},     {"Backspace", 8},         {"Return", 13},
        {"Space", 32},      {"Delete", 127},          {"A", 97},
        {"Z", 122},         {"F1", 0x4000003A},       {"F12", 0x40000045},
        {"Up", 0x40000052}, {"RightAlt", 0x400000E6}, {"Num0", 48},
        {"Num9", 57},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputManager::StringToCode(c.name), c.code) << c.name;
        EXPECT_EQ(InputManager::CodeToString(c.code), c.name) << c.name;
    }
    // A code without a name gives "Unknown", and a name that is not found gives 0, the code of
    // "Unknown". A caller cannot tell a failed lookup from that entry. Names are matched with
    // their case, so "space" is not found.
    EXPECT_EQ(InputManager::CodeToString('['), "Unknown");
    EXPECT_EQ(InputManager::StringToCode("space"), 0);
    EXPECT_EQ(InputManager::StringToCode("Keypad5"), 0);

    const LiveInput input;
    // The order of the names is checked as well as their number, so inserting or moving a table
    // entry shows up here.
    const std::vector<std::string>& names = input.KeyNames();
    ASSERT_EQ(names.size(), 70u);
    EXPECT_EQ(names.front(), "Unknown");
    EXPECT_EQ(names[7], "A");
    EXPECT_EQ(names.back(), "Num9");
}

TEST(InputManager, RecordingWithoutInputWritesTheOneStateAtShutdown)
{
    TempFolder folder;
    const fs::path file = folder / "quiet.input";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the manager opens the file and must clear it.
    std::ofstream(file) << "old content\n";
    {
        InputManager input(true, false, file.c_str(), false);
        EXPECT_EQ(ReadFile(file), "");
        for (int frame = 0; frame < 30; ++frame)
            input.Update(frame == 0 ? 0.0 : Frame);
        // Nothing has changed in 30 frames, so the one state is still growing in memory and has no
        // record yet.
        EXPECT_EQ(ReadFile(file), "");
    }
    const std::vector<InputRecord> records = ReadRecords(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].keys, InputRecord().keys);
    // Thirty updates, the first with no time, make 29 frames, about 0.48333 seconds. The tolerance
    // covers rounding of the number as text.
    EXPECT_NEAR(records[0].duration, 29 * Frame, 1e-5);
}

// A record's duration is known only when the state changes, so the file runs one state behind the
// input until shutdown writes the last one.
TEST(InputManager, RecordingWritesEachStateWhenTheNextBegins)
{
    TempFolder folder;
    const fs::path file = folder / "space.input";
    {
        InputManager input(true, false, file.c_str(), false);
        input.Update(0.0);
        input.OnKeyPressed(Keycodes::Space); // held for 30 frames, half a second
        for (int frame = 0; frame < 30; ++frame)
            input.Update(Frame);
        EXPECT_EQ(ReadRecords(file).size(), 1u); // the all-up state before Space went down
        input.OnKeyReleased(Keycodes::Space);
        input.Update(Frame);
        // The release ends the Space state and so writes it. The manager is still open here, so
        // records must reach the file as they are written and not only when it closes.
        EXPECT_EQ(ReadRecords(file).size(), 2u);
    }
    const std::string text = ReadFile(file);
    const std::vector<InputRecord> records = ReadRecords(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].keys, InputRecord().keys);
    // Only the update with no time came before the press, so the first state has a duration of
    // zero, and it is still written.
    EXPECT_EQ(records[0].duration, 0.0);
    EXPECT_EQ(records[1].keys[2], 1u); // slot 32: word 2, down bit 0; the pressed bit is never recorded
    EXPECT_NEAR(records[1].duration, 0.5, 1e-5);
    EXPECT_EQ(records[2].keys, InputRecord().keys);
    // Fixes the text format of a record, here the first one up to and including its blank line:
    // fifteen key words each followed by a space, then the buttons, the mouse position and the
    // duration on lines of their own. A change to it would make existing recordings unreadable.
    EXPECT_EQ(text.substr(0, text.find("\n\n") + 2), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n0\n0 0 0\n0\n\n");
}

TEST(InputManager, RecordsWaitWhileTheFileCannotBeOpened)
{
    TempFolder folder;
    // The parent folder does not exist yet, so opening the file fails in the constructor, which
    // warns but leaves the manager recording.
    const fs::path file = folder / "later" / "session.input";
    {
        KestrinEngine::ScopedMessageSink streams;
        InputManager input(true, false, file.c_str(), false);
        EXPECT_NE(streams.TakeOutput().find("WARNING: "), std::string::npos);
        input.Update(0.0);
        input.OnKeyPressed(Keycodes::A);
        input.Update(Frame);
        input.OnKeyReleased(Keycodes::A);
        input.Update(Frame);
        // Two states have ended by now, nothing pressed and A held, and both wait in memory.
        EXPECT_FALSE(fs::exists(file));
        fs::create_directories(file.parent_path());
        input.OnKeyPressed(Keycodes::B);
        input.Update(Frame);
        // The change to B ends a third state. With the folder in place the file opens, and the two
        // waiting records are written along with the new one. B's own state follows at shutdown as
        // the fourth.
        EXPECT_EQ(ReadRecords(file).size(), 3u);
    }
    EXPECT_EQ(ReadRecords(file).size(), 4u);
}

TEST(InputManager, PlaybackHoldsEachRecordForItsDuration)
{
    TempFolder folder;
    const fs::path file = folder / "playback.input";
    {
        std::ofstream out(file);
        InputRecord held;
        // Each slot takes two bits, down and then pressed, so a 32-bit word holds 16 slots. Slot
        // 97 is in word 97 / 16 = 6 at place 1, which puts its down bit at 2.
        held.keys[6] = 1u << 2; // slot 97 ('a')
        held.buttons = 1; // left button
        // The recorded position is already in world coordinates. Playback returns it as it stands,
        // whatever the camera or the pointer says at that moment.
        held.mousePosition[0] = 4.0f;
        held.mousePosition[1] = -2.0f;
        held.duration = 0.05;
        WriteInputRecord(out, held);
        InputRecord released;
        released.duration = Frame;
        WriteInputRecord(out, released);
        out << "1 2 3"; // a record cut short, dropped
    }
    InputManager input(false, true, file.c_str(), false);
    FakeCamera camera({100.0f, 100.0f}, {0.0f, 0.0f, 0.0f});
    std::vector<bool> down, liveDown;
    for (int frame = 0; frame < 6; ++frame) {
        // The first record covers the updates at 0, 1/60 and 2/60 of a second. At 3/60 the
        // released state takes over for one frame, and from 4/60 on no record is left, which gives
        // the two sequences checked below.
        input.Update(frame == 0 ? 0.0 : Frame);
        // Pressed again after each Update, so the first frame with live input shows it in that
        // same frame.
        input.OnKeyPressed(Keycodes::Z); // live input does not reach the state while playing back
        input.HandleEvent(MotionEvent(10, 10), &camera, &camera);
        down.push_back(input.KeyDown(Keycodes::A));
        liveDown.push_back(input.KeyDown(Keycodes::Z));
        if (frame == 0) {
            EXPECT_TRUE(input.KeyTriggered(Keycodes::A));
            EXPECT_TRUE(input.IsLeftMouseTriggered());
            EXPECT_EQ(input.GetMousePosition(), glm::vec3(4.0f, -2.0f, 0.0f));
        } else {
            EXPECT_FALSE(input.KeyTriggered(Keycodes::A)) << frame;
        }
    }
    EXPECT_EQ(down, (std::vector<bool>{true, true, true, false, false, false}));
    // Once the records run out the input is live again.
    EXPECT_EQ(liveDown, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_FALSE(input.IsPlayingBack());
}

// A missing file is not fatal: one warning, then normal input. The whole message list is compared
// over the constructor and two updates, so a warning repeated in a later frame would fail too.
TEST(InputManager, PlaybackOfAMissingFileGivesLiveInput)
{
    TempFolder folder;
    const fs::path file = folder / "absent.input";
    std::vector<std::pair<std::string, int>> messages;
    KestrinEngine::SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    InputManager input(false, true, file.c_str(), false);
    input.Update(0.0);
    input.Update(Frame);
    // The sink is global and refers to the local message list, so it has to be removed before that
    // list goes out of scope.
    KestrinEngine::SetMessageSink({});
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, int>>{
                            {"The input recording " + file.string() + " does not exist; the input is live.",
                             KestrinEngine::Warning}}));
    EXPECT_FALSE(input.IsPlayingBack());
    input.OnKeyPressed(Keycodes::Return);
    EXPECT_TRUE(input.KeyDown(Keycodes::Return));
}

// A damaged record is reported and playback stops before it: the records before it play for their time,
// then the input is live; nothing holds the game on one record.
TEST(InputManager, PlaybackOfADamagedRecordingReportsItAndGoesLive)
{
    // A record that is whole up to its duration, with the left button down. A duration is appended
    // to it, or left out to end the file inside the record.
    const std::string pressed = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n1\n0 0 0\n";
    const std::string held = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n";
    // The durations are not a number, negative, so long that the record would never end, and
    // missing. The rest put a negative number in a key word and in the buttons, then 2 to the
    // power of 32 in the buttons, one more than 32 bits hold. Reading -1 into an unsigned number
    // from a stream succeeds with a huge value, so a failed read alone does not reveal it.
    const std::string damaged[] = {pressed + "nan\n\n",
                                   pressed + "-1\n\n",
                                   pressed + "1e300\n\n",
                                   pressed,
                                   "0 0 0 -1 0 0 0 0 0 0 0 0 0 0 0 \n0\n0 0 0\n1\n\n",
                                   held + "-1\n0 0 0\n1\n\n",
                                   held + "4294967296\n0 0 0\n1\n\n"};
    for (const std::string& second : damaged) {
        TempFolder folder;
        const fs::path file = folder / "damaged.input";
        {
            std::ofstream out(file);
            // Hides the string of the same name outside the loop. This sound record comes first,
            // to show that damage further on does not cost the records before it.
            InputRecord held;
            held.keys[6] = 1u << 2; // slot 97 ('a')
            held.duration = 0.05;
            WriteInputRecord(out, held);
            out << second;
        }
        std::vector<std::pair<std::string, int>> messages;
        KestrinEngine::SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
        InputManager input(false, true, file.c_str(), false);
        EXPECT_TRUE(messages.empty()) << "said in the first frame, when the console can log it";
        input.Update(0.0);
        // Removed before the assertion below, which leaves the test on failure and would otherwise
        // leave the sink pointing at a dead list.
        KestrinEngine::SetMessageSink({});
        ASSERT_EQ(messages.size(), 1u) << second;
        EXPECT_EQ(messages[0].second, KestrinEngine::Warning);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the text. Records are counted from 1, and the details that
        // follow are left open.
        EXPECT_EQ(messages[0].first.rfind(
                      "The input recording " + file.string() + " is damaged: record 2 cannot be played", 0),
                  0u)
            << messages[0].first;
        std::vector<bool> down;
        for (int frame = 0; frame < 6; ++frame) {
            // Frame 0 was already begun by the update with no time above, so the loop only
            // observes it. The sound record then lasts its three frames, 0.05 seconds.
            if (frame > 0)
                input.Update(Frame);
            down.push_back(input.KeyDown(Keycodes::A));
        }
        EXPECT_EQ(down, (std::vector<bool>{true, true, true, false, false, false})) << second;
        EXPECT_FALSE(input.IsPlayingBack()) << second;
        EXPECT_FALSE(input.IsLeftMouseDown()) << "the damaged record's button never applies";
        input.OnKeyPressed(Keycodes::Return);
        EXPECT_TRUE(input.KeyDown(Keycodes::Return));
    }
}

// A scripted session is recorded, then played back with the same frame times: every frame's logic sees the
// same keys and buttons, pressed-this-frame included, and each state starts with the recorded mouse position.
TEST(InputManager, PlaybackReproducesARecordedSessionFrameByFrame)
{
    // What a frame's logic can see. The defaulted comparison covers the mouse position exactly,
    // which is why the playback loop treats that member separately.
    struct FrameState {
        bool a, space, left, right, aTriggered, leftTriggered;
        glm::vec3 mouse;
        bool operator==(const FrameState&) const = default;
    };
    constexpr int Frames = 40;
    FakeCamera main({177.0f, 100.0f}, {0.0f, 0.0f, 15.0f});
    // Called after the frame's events while recording and straight after Update while playing
    // back. Equal results mean that a replayed state is in place by the time Update returns.
    auto observe = [](InputManager& input) {
        return FrameState{input.KeyDown(Keycodes::A), input.KeyDown(Keycodes::Space),  input.IsLeftMouseDown(),
                          input.IsRightMouseDown(),   input.KeyTriggered(Keycodes::A), input.IsLeftMouseTriggered(),
                          input.GetMousePosition()};
    };

    TempFolder folder;
    const fs::path file = folder / "session.input";
    std::vector<FrameState> recorded;
    {
        InputManager input(true, false, file.c_str(), false);
        input.SetWindowSize(1280, 720);
        for (int frame = 0; frame < Frames; ++frame) {
            input.Update(frame == 0 ? 0.0 : Frame);
            // The script covers a press with a move in one frame, overlapping keys and buttons,
            // two keys going down together and three releases at once. At frame 20 the mouse moves
            // alone, which starts no new state; its position is recorded with the button press of
            // frame 21.
            switch (frame) {
            case 3: input.OnKeyPressed(Keycodes::A); break;
            case 5:
                input.OnMouseMoved(100.0f, 600.0f, &main, &main);
                input.OnMouseButtonPressed(SDL_BUTTON_LEFT);
                break;
            case 6: input.OnKeyReleased(Keycodes::A); break;
            case 9: input.OnMouseButtonReleased(SDL_BUTTON_LEFT); break;
            case 12:
                input.OnKeyPressed(Keycodes::Space);
                input.OnKeyPressed(Keycodes::A);
                break;
            case 20: input.OnMouseMoved(1000.0f, 50.0f, &main, &main); break;
            case 21: input.OnMouseButtonPressed(SDL_BUTTON_RIGHT); break;
            case 30:
                input.OnKeyReleased(Keycodes::Space);
                input.OnKeyReleased(Keycodes::A);
                input.OnMouseButtonReleased(SDL_BUTTON_RIGHT);
                break;
            default: break;
            }
            recorded.push_back(observe(input));
        }
    }

    // Neither a window size nor a camera is set for playback, so the positions can come only from
    // the file.
    InputManager input(false, true, file.c_str(), false);
    for (int frame = 0; frame < Frames; ++frame) {
        input.Update(frame == 0 ? 0.0 : Frame);
        const FrameState played = observe(input);
        FrameState expected = recorded[frame];
        // A state begins when a key or button of the script differs from the frame before. The
        // mouse is left out because a move alone makes no record, so its position is compared only
        // in these frames.
        const bool stateBegins = frame == 0 || recorded[frame].a != recorded[frame - 1].a ||
                                 recorded[frame].space != recorded[frame - 1].space ||
                                 recorded[frame].left != recorded[frame - 1].left ||
                                 recorded[frame].right != recorded[frame - 1].right;
        // The file keeps six significant figures of the position.
        if (stateBegins) {
            // The tolerance is relative to the value. At frame 5 x is 354 * (100 / 1280 - 0.5) =
            // -149.34375, kept as -149.344; the difference of 0.00025 is well within 0.0015.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(played.mouse[i], expected.mouse[i], 1e-5f * std::abs(expected.mouse[i])) << frame;
        }
        // Takes the position out of the exact comparison, so only the keys and buttons are
        // compared in every frame.
        expected.mouse = played.mouse;
        EXPECT_EQ(played, expected) << "frame " << frame;
    }
    // The session lasts 39 frames of time, as its first update had none, so one more update is
    // past its end.
    input.Update(Frame);
    EXPECT_FALSE(input.IsPlayingBack());
}

// A long run with a fixed seed: a failure can be repeated, and the limits hold over thousands of
// random moves and presses.
TEST(InputManager, RandomInputStaysInTheWindowAndNeverPressesEscape)
{
    std::srand(7);
    InputManager input(false, false, nullptr, true);
    input.SetWindowSize(1280, 720);
    FakeCamera ui({640.0f, 360.0f}, {0.0f, 0.0f, 0.0f});
    // Names the camera for the conversion. It maps the window one to one around zero, so the
    // window's edges are at 640 and 360 either side and the limits below are the window itself.
    input.HandleEvent(MotionEvent(5, 5), &ui, &ui);
    std::set<std::pair<float, float>> positions;
    int leftPresses = 0, keysDown = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        input.Update(Frame);
        const glm::vec3 position = input.GetUIMousePosition();
        ASSERT_GE(position.x, -640.0f);
        ASSERT_LE(position.x, 640.0f);
        ASSERT_GE(position.y, -360.0f);
        ASSERT_LE(position.y, 360.0f);
        positions.insert({position.x, position.y});
        ASSERT_FALSE(input.KeyDown(Keycodes::Escape));
        leftPresses += input.IsLeftMouseTriggered();
        // Samples one key the generator does press, so the Escape check above does not pass merely
        // because no key is ever touched.
        keysDown += input.KeyDown(Keycodes::Unknown);
    }
    EXPECT_GT(positions.size(), 100u);
    EXPECT_GT(leftPresses, 10);
    EXPECT_GT(keysDown, 0);

    // The real keyboard still works, and the generator may release a held Escape but never presses it.
    input.OnKeyPressed(Keycodes::Escape);
    EXPECT_TRUE(input.KeyDown(Keycodes::Escape));
}

// Random input moves a pointer of its own, and no motion event ever comes: with the cameras the engine names at
// start, its pointer is converted from the first frame, into the main camera's world and into the interface
// camera's coordinates, each with its own camera.
TEST(InputManager, RandomInputAimsWithItsOwnPointerWithoutAMotionEvent)
{
    std::srand(11);
    InputManager input(false, false, nullptr, true);
    input.SetWindowSize(1280, 720);
    FakeCamera main({160.0f, 100.0f}, {300.0f, 20.0f, 15.0f});
    FakeCamera ui({640.0f, 360.0f}, {0.0f, 0.0f, 15.0f});
    // Gives the manager both cameras directly, the step a motion event would otherwise do. It
    // comes before the first Update so that the first position is already converted.
    input.SetCameras(&main, &ui);
    input.Update(Frame);
    // The pointer starts at the window's top left corner.
    EXPECT_EQ(input.GetMousePosition(), glm::vec3(300.0f - 160.0f, 20.0f + 100.0f, 15.0f));
    // Window position (0, 0) is half an extent left of and above each camera's centre: 300 - 160 =
    // 140 and 20 + 100 = 120 in the world, -640 and 360 in the interface.
    EXPECT_EQ(input.GetUIMousePosition(), glm::vec3(-640.0f, 360.0f, 15.0f));
    int moves = 0;
    glm::vec3 last = input.GetMousePosition();
    for (int frame = 0; frame < 2000; ++frame) {
        input.Update(Frame);
        const glm::vec3 world = input.GetMousePosition();
        const glm::vec3 onScreen = input.GetUIMousePosition();
        // Both are the one pointer: its window position read back from either camera is the same.
        const float fromWorldX = (world.x - 300.0f) / 320.0f + 0.5f;
        // The conversion run backwards to a fraction of the window. At the start both cameras give
        // 0: (140 - 300) / 320 + 0.5 and -640 / 1280 + 0.5. If one position were converted with
        // the other's camera, the fractions would differ.
        const float fromUIX = onScreen.x / 1280.0f + 0.5f;
        const float fromWorldY = 0.5f - (world.y - 20.0f) / 200.0f;
        const float fromUIY = 0.5f - onScreen.y / 720.0f;
        ASSERT_NEAR(fromWorldX, fromUIX, 1e-4f) << frame;
        ASSERT_NEAR(fromWorldY, fromUIY, 1e-4f) << frame;
        moves += world != last ? 1 : 0;
        last = world;
    }
    EXPECT_GT(moves, 10);
}

// Random input draws only from the C library's generator: one seed, one sequence of states.
TEST(InputManager, RandomInputRepeatsForOneSeed)
{
    const auto run = [](unsigned seed) {
        // Seeded before the manager is built, so a number drawn during construction would belong
        // to the sequence too. Each run has its own manager and starts from the same state.
        std::srand(seed);
        InputManager input(false, false, nullptr, true);
        input.SetWindowSize(1280, 720);
        FakeCamera ui({640.0f, 360.0f}, {0.0f, 0.0f, 0.0f});
        input.HandleEvent(MotionEvent(5, 5), &ui, &ui);
        std::vector<std::tuple<bool, bool, bool, float, float>> states;
        for (int frame = 0; frame < 3000; ++frame) {
            input.Update(Frame);
            const glm::vec3 mouse = input.GetUIMousePosition();
            states.emplace_back(input.IsLeftMouseDown(), input.IsRightMouseDown(), input.KeyDown(Keycodes::Unknown),
                                mouse.x, mouse.y);
        }
        return states;
    };
    const auto first = run(99);
    // The floats are compared exactly, since the same draws must give the same arithmetic. The
    // other seed shows that the states really depend on the generator.
    EXPECT_EQ(run(99), first);
    EXPECT_NE(run(100), first);
}

// Run gives back the error text of a script, so an empty string means that its assertions held.
// The scripts check the key constants, the queries and the positions against the state set up from
// C++.
TEST(InputManager, ScriptsReadItThroughTheInputClassAndTheKeysTable)
{
    KestrinTest::LuaTestState lua;
    KestrinEngine::ScopedMessageSink streams;
    InputManager::BindLua(lua.State());
    EXPECT_EQ(streams.TakeOutput(), "\nCreating KeyCode Table...       Done.\n");

    LiveInput input;
    input.Update(0.0);
    input.OnKeyPressed(Keycodes::Space);
    input.OnMouseButtonPressed(SDL_BUTTON_RIGHT);
    FakeCamera camera({640.0f, 360.0f}, {1.0f, 2.0f, 3.0f});
    input.OnMouseMoved(640.0f, 0.0f, &camera, &camera);
    lua.SetGlobal<InputManager>("input", &input);
    EXPECT_EQ(lua.Run("assert(Keys.Backspace == 8 and Keys.Return == 13 and Keys.Space == 32 and Keys.A == 97)"), "");
    EXPECT_EQ(lua.Run("assert(Keys.F1 == 0x4000003A and Keys.Num9 == 57 and Keys.Delete == nil and "
                      "Keys.Unknown == nil)"),
              "");
    // Counts the entries and passes the count as the assertion's message, so a failure shows the
    // number found. Scripts get 63 of the 70 names; Delete and Unknown are among those left out.
    EXPECT_EQ(lua.Run("local n = 0 for _ in pairs(Keys) do n = n + 1 end assert(n == 63, n)"), "");
    // InScriptKeys tells which names of the table scripts find in Keys (the cheat script's keys).
    for (const KeyName& key : InputManager::KeyTable())
        EXPECT_EQ(lua.Run(std::string("assert(Keys[\"") + key.name + "\"] ~= nil)") == "",
                  InputManager::InScriptKeys(key.code))
            << key.name;
    EXPECT_EQ(lua.Run("assert(input:KeyDown(Keys.Space) and input:KeyTriggered(Keys.Space) and "
                      "not input:KeyDown(Keys.A))"),
              "");
    EXPECT_EQ(lua.Run("assert(input:IsRightMouseDown() and input:IsRightMouseTriggered() and "
                      "not input:IsLeftMouseDown())"),
              "");
    EXPECT_EQ(lua.Run("assert(input:IsSkipTriggered() and not input:IsLeftMouseTriggered())"), "");
    EXPECT_EQ(lua.Run("assert(input:CodeToString(Keys.Up) == 'Up' and input:StringToCode('Tab') == 9)"), "");
    EXPECT_EQ(lua.Run("assert(input:StringToCode('nothing') == 0 and input:CodeToString(5) == 'Unknown')"), "");
    // The pointer is at the middle of the top edge. Across, 640 / 1280 - 0.5 is 0, which leaves
    // the camera's x of 1; upwards, half the height of 720 plus the camera's y gives 360 + 2 =
    // 362. The global position below stays in window pixels.
    EXPECT_EQ(lua.Run("local p = input:GetMousePosition() assert(p.X == 1 and p.Y == 362 and p.Z == 3)"), "");
    EXPECT_EQ(lua.Run("local p = input:GetUIMousePosition() assert(p.X == 1 and p.Y == 362)"), "");
    EXPECT_EQ(lua.Run("local p = input:GetMouseGlobalPosition() assert(p.X == 640 and p.Y == 0)"), "");
}
