// Entry point of Idrazel: the game, and with "-editor" the level editor.
#include <cstdio>

int main(int, char**)
{
    std::puts("Idrazel");
    return 0;
}
