// Entry point of Idrazel: the game, and with "-editor" the level editor. Exits 0 after a normal quit,
// 1 when start-up failed or the game stopped on a script error.
#include "Engine.h"
#include "EngineOptions.h"

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    using namespace KestrinEngine;
    EngineOptions options = ParseCommandLine(argc, argv);
    int status = EXIT_SUCCESS;
    {
        Engine engine(&options);
        if (!engine.StartedUp())
            return EXIT_FAILURE;
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        engine.Run();
        if (engine.StoppedOnError())
            status = EXIT_FAILURE;
    }
    return status;
}
