// One designer-made cheat: a line of Lua run when a key is pressed on an object whose script enables it.
#pragma once

#include <string>

namespace KestrinEngine {

struct Cheat {
    Cheat(std::string command, std::string key, std::string name)
        : command(std::move(command))
        , key(std::move(key))
        , name(std::move(name))
    {
    }

    std::string command; // Lua text
    std::string key; // a name of the script table Keys, for example "F"
    std::string name; // an identifier; the script declares the property can<name>
};

} // namespace KestrinEngine
