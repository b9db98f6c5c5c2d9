// What the benchmarks that run the real editor share: the environment they run in (SDL's dummy audio, no
// dialogs, no mail) and the engine options that start the editor through the driver's own factory.
#pragma once

#include "EditorUI/EditorEngine.h"
#include "EngineOptions.h"

#include <cstdlib>

namespace KestrinBench {

inline void QuietEditorEnvironment()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KESTRIN_HEADLESS", "1", 1);
    setenv("KESTRIN_MAIL", "off", 1);
}

// Windowed, without vsync, in editor mode; `editor` is set to the driver when the engine makes it, so it must
// outlive the engine's start-up.
inline KestrinEngine::EngineOptions EditorBenchOptions(KestrinEngine::EditorEngine*& editor)
{
    KestrinEngine::EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    options.editor = true;
    options.editorFactory = [&editor](KestrinEngine::Engine& engine) {
        auto made = KestrinEngine::EditorEngine::Create(engine, false);
        editor = static_cast<KestrinEngine::EditorEngine*>(made.get());
        return made;
    };
    return options;
}

} // namespace KestrinBench
