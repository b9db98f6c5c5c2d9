// Entry point of Idrazel: the game, and with "-editor" the level editor.
#include "Core/TypeId.h"

#include <cstdio>

int main(int, char**)
{
    // A build that registers more types than an object has slots for must not run.
    if (!KestrinEngine::CheckTypeRegistrations())
        return 1;
    std::puts("Idrazel");
    return 0;
}
