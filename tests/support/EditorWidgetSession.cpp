// EditorWidgetSession.
#include "support/EditorWidgetSession.h"

#include "Components/LevelLoaderComponent.h"
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "Engine.h"
#include "Platform/OS/NativeWindow.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace KestrinTest {

using namespace KestrinEngine;

// Shared by all tests of the process; stays null when SDL's video was already up before the first
// suite.
std::unique_ptr<PrivateDisplay> EditorWidgetSession::display_;

void EditorWidgetSession::SetUpTestSuite()
{
    // DISPLAY must be set before the base class starts SDL's video, which connects to the display
    // named there. A later suite finds the video running and keeps the server it is connected to.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // The server stays up for the whole process, as SDL's video does (the GL driver is never unloaded).
        display_ = std::make_unique<PrivateDisplay>();
        ASSERT_FALSE(display_->Name().empty()) << "no X server of the test's own";
        setenv("DISPLAY", display_->Name().c_str(), 1);
    }
    EditorSession::SetUpTestSuite();
}

void EditorWidgetSession::SetUp()
{
    EditorSession::SetUp();
    // The bundled start-up scripts, so that component scripts the tests write become instances.
    const std::filesystem::path bundled = ScopedWorkingDirectory::SourceRoot() / "Resources/Scripts";
    // Overwrites, so the bundled versions win over files of the same name from the test project.
    // They have to be in place before Start builds the engine.
    for (const char* script : {"lua_reader.lua", "cheat_functions.lua"})
        std::filesystem::copy_file(bundled / script, folder_ / "Resources/Scripts" / script,
                                   std::filesystem::copy_options::overwrite_existing);
    // A failed assertion inside Start only leaves Start. This check ends SetUp too, before the
    // lines below use an engine or editor that is not there.
    ASSERT_NO_FATAL_FAILURE(Start());
    Properties().currentTab_ = EditorPropertiesWindow::PropertiesTab;
    Frame();
}

void EditorWidgetSession::HideAll()
{
    rows_.clear();
    Properties().SetPropertiesList(rows_);
}

// Sets the selection directly, without a click and without running a frame, so a test calls Frame
// before it looks at what the editor shows.
GameObject* EditorWidgetSession::SelectNewObject(const std::string& name)
{
    GameObject* object = engine_->GetSpace()->AddChild(new GameObject(name));
    editor_->Context().selection.Set(object);
    return object;
}

// Adds one component of each described type. The object is selected while still bare, but no frame
// runs until the caller asks for one, so the editor's next update meets it complete.
GameObject* EditorWidgetSession::SelectFullyFurnished()
{
    engine_->GetSpace()->AddComponent<LevelLoaderComponent>();
    GameObject* object = SelectNewObject("Everything");
    for (const ComponentDescriptor& type : ComponentDescriptors())
        type.addTo(*object);
    return object;
}

// `name` comes without the extension. The folder is created first because an output stream does
// not create missing folders, and its failure to open would go unnoticed here.
void EditorWidgetSession::WriteScript(const std::string& name, const std::string& text) const
{
    const std::filesystem::path folder = folder_ / "Resources/Scripts/Components";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".lua")) << text;
}

// SDL returns 1 only for a queued event, 0 for one dropped by a filter and a negative number for
// an error, so a filtered event fails the test too. The assertion leaves only this method; the
// caller goes on.
void EditorWidgetSession::Push(SDL_Event event) const
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void EditorWidgetSession::Frame()
{
    engine_->RunFrame();
}

// Coordinates are relative to the window. They are kept because Press, Release and QuickClick send
// their button events at the last place given here.
void EditorWidgetSession::MoveTo(int x, int y)
{
    pointerX_ = x;
    pointerY_ = y;
    // The X server's pointer too: buttons ask whether the global mouse position lies in their window.
    SDL_WarpMouseInWindow(Window(), x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(Window());
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
    Frame();
}

// Goes 10 pixels left of the window, or right of it when there is no room: a window at x = 200
// gives 190, one at x = 5 and 800 wide gives 815. The kept pointer position does not change, so a
// Press after this still reports the last MoveTo place.
void EditorWidgetSession::MoveOutside()
{
    const SDL_Rect area = Platform::ScreenRectangle(Window());
    SDL_WarpMouseGlobal(area.x > 10 ? area.x - 10 : area.x + area.w + 10, area.y + area.h / 2);
    Frame();
}

// Only queues the event; the caller runs the frame, which lets QuickClick put two events into one.
void EditorWidgetSession::PushButton(Uint32 type, int clicks) const
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(Window());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<Uint8>(clicks);
    event.button.x = pointerX_;
    event.button.y = pointerY_;
    Push(event);
}

void EditorWidgetSession::Press(int clicks)
{
    PushButton(SDL_MOUSEBUTTONDOWN, clicks);
    Frame();
}

void EditorWidgetSession::Release()
{
    PushButton(SDL_MOUSEBUTTONUP, 1);
    Frame();
}

// Press and release are handled in the same frame, unlike Press followed by Release, which take a
// frame each.
void EditorWidgetSession::QuickClick(int clicks)
{
    PushButton(SDL_MOUSEBUTTONDOWN, clicks);
    PushButton(SDL_MOUSEBUTTONUP, clicks);
    Frame();
}

void EditorWidgetSession::ClickAt(int x, int y)
{
    MoveTo(x, y);
    Press();
    Release();
}

// For a window other than the session's own. The place is not kept, so a later Press still goes to
// the last MoveTo place in Window().
void EditorWidgetSession::ClickIn(SDL_Window* window, int x, int y)
{
    SDL_WarpMouseInWindow(window, x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
    Frame();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        // Clears the motion data first, as SDL's event is a union and the button fields share its
        // memory.
        event = {};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        Push(event);
        Frame();
    }
}

// Sends one byte per event and frame, so it suits ASCII text: "ab" takes two events and two
// frames. The zeroed event supplies the end of the string after the character.
void EditorWidgetSession::Type(const std::string& text)
{
    for (char c : text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(Window());
        event.text.text[0] = c;
        Push(event);
        Frame();
    }
}

// The modifiers travel only in the event; SDL's own keyboard state stays as it was. Pushed key
// events bring no text input either, so characters for a text field go through Type.
void EditorWidgetSession::Key(SDL_Keycode key, Uint16 modifiers)
{
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(Window());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        Push(event);
        Frame();
    }
}

void EditorWidgetSession::Drop(const std::string& path)
{
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.windowID = SDL_GetWindowID(Window());
    // SDL's to free: the driver frees a dropped file's name.
    event.drop.file = static_cast<char*>(SDL_malloc(path.size() + 1));
    // The extra byte takes the terminating null along.
    std::memcpy(event.drop.file, path.c_str(), path.size() + 1);
    Push(event);
    Frame();
}

} // namespace KestrinTest
