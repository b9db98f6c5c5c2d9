// Entry point of Idrazel: the game, and with "-editor" the level editor. Exits 0 after a normal quit,
// 1 when start-up failed (no Resources folder in the working folder, no window) or the game stopped on a script
// error.
#include "Components/LevelLoaderComponent.h"
#include "Core/Messages.h"
#include "Core/TypeId.h"
#include "EditorUI/EditorEngine.h"
#include "Engine.h"
#include "EngineOptions.h"
#include "Game/TypeRegistrations.h"
#include "Platform/OS/SystemInfo.h"
#include "Scripting/LuaScript.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// The sanitizer build checks for leaks at exit, after Mesa has unloaded its GL driver with the display. The blocks
// the driver keeps in its own data would then look leaked, from a module nobody can name in a suppression. Held
// open from the start, the driver stays mapped to the end: its blocks are reachable, and a real leak of it is
// reported under its name.
__attribute__((constructor)) static void KeepTheGLDriverMapped()
{
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY);
}
#endif

int main(int argc, char** argv)
{
    using namespace KestrinEngine;
    // A build that registers more types than an object has slots for must not run.
    if (!CheckTypeRegistrations())
        return EXIT_FAILURE;
    // Every file the game reads lies below Resources/ in the working folder: without it nothing could be shown.
    std::error_code error;
    if (!std::filesystem::is_directory("Resources", error)) {
        const std::filesystem::path here = std::filesystem::current_path(error);
        LogMessage("There is no Resources folder in " + here.generic_string() +
                       ": start Idrazel in the folder that holds Resources/ (the repository root for the bundled game)",
                   Error);
        return EXIT_FAILURE;
    }
    Platform::InitSystemInfo();
    EngineOptions options = ParseCommandLine(argc, argv);
    if (options.editor)
        options.editorFactory = [](Engine& engine) { return EditorEngine::Create(engine, false); };
    int status = EXIT_SUCCESS;
    {
        Engine engine(&options);
        if (!engine.StartedUp())
            return EXIT_FAILURE;
        engine.GetSpace()->AddComponent<LevelLoaderComponent>()->SetEngine(&engine);
        engine.SeedRandom(ChooseRandomSeed(static_cast<long long>(std::time(nullptr))));
        engine.Resources().GetResource<LuaScript>(0, "Components/PlayerController.lua");
        // Loads the script and the start-up shaders queued while the engine was built.
        engine.Resources().LoadQueued();
        engine.Run();
        if (engine.StoppedOnError())
            status = EXIT_FAILURE;
    }
    return status;
}
