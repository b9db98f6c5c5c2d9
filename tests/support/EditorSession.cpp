// EditorSession.
#include "support/EditorSession.h"

#include "Core/Messages.h"
#include "support/ScopedWorkingDirectory.h"

#include <SDL.h>

namespace KestrinTest {

void EditorSession::SetUpTestSuite()
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

void EditorSession::SetUp()
{
    const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing;
    std::filesystem::copy(KESTRIN_TEST_DATA_DIR "/Project", folder_.Path(), options);
    const std::filesystem::path bundled = ScopedWorkingDirectory::SourceRoot() / "Resources";
    for (const char* item : {"Fonts/consola.ttf", "Textures/EditorUI", "Textures/RurizavaVovevu.ico"}) {
        std::filesystem::create_directories((folder_ / "Resources" / item).parent_path());
        std::filesystem::copy(bundled / item, folder_ / "Resources" / item, options);
    }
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
