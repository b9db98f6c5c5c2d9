// EditorSession.
#include "support/EditorSession.h"

#include "Core/Messages.h"
#include "support/BundledResources.h"

#include <SDL.h>

namespace KestrinTest {

void EditorSession::SetUpTestSuite()
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

void EditorSession::SetUp()
{
    std::filesystem::copy(KESTRIN_TEST_DATA_DIR "/Project", folder_.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    const char* const editorFiles[] = {"Fonts/consola.ttf", "Textures/EditorUI", "Textures/RurizavaVovevu.ico"};
    CopyBundledResources(folder_ / "Resources", editorFiles);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    environment_.Set("KESTRIN_HEADLESS", "1");
    environment_.Set("KESTRIN_MAIL", "off");
    environment_.Set("KESTRIN_LOG_DIR", (folder_ / "logs").string());
    for (const char* name :
         {"KESTRIN_EDITOR_ECHO", "KESTRIN_EVENT_SCRIPT", "KESTRIN_UI_DUMP", "KESTRIN_MESSAGE_BOX_ANSWER"})
        environment_.Set(name, std::nullopt);
    options_.windowed = true;
    options_.editor = true;
    // Nothing an earlier test of the process did with the pointer reaches this one. A game engine turns SDL's
    // relative mouse mode on (the game grabs the pointer) and nothing turns it off; a test that moved the X
    // pointer left it where it was, perhaps over a widget of a window still to come. The pointer goes back to
    // where a fresh X server has it, the middle of the screen.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(0, &screen) == 0)
        SDL_WarpMouseGlobal(screen.x + screen.w / 2, screen.y + screen.h / 2);
}

void EditorSession::Start()
{
    options_.editorFactory = [this](KestrinEngine::Engine& engine) {
        auto editor = KestrinEngine::EditorEngine::Create(engine, false);
        editor_ = static_cast<KestrinEngine::EditorEngine*>(editor.get());
        return editor;
    };
    engine_ = std::make_unique<KestrinEngine::Engine>(&options_);
    ASSERT_TRUE(engine_->StartedUp());
    ASSERT_NE(editor_, nullptr);
}

void EditorSession::TearDown()
{
    engine_.reset();
    editor_ = nullptr;
    KestrinEngine::SetMessageSink({});
    std::filesystem::current_path(previous_);
}

} // namespace KestrinTest
