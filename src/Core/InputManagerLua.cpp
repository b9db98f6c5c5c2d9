// The input manager's Lua side: the class `Input` that scripts reach through `LogicUpdate`'s Input field,
// and the global table `Keys` of key codes.
#include "Core/InputManager.h"

#include "Core/Keycodes.h"
#include "Platform/LuaBinding.h"

#include <iostream>

namespace KestrinEngine::Input {

namespace {

// Gives scripts read access to the keyboard and mouse state, and names for the key codes they ask
// about. BindLua does both in one pass over a Lua state: it registers query functions on a class,
// then turns the rows below into a global table from name to integer code. A script takes a code
// from that table and hands it to a function such as KeyDown. Two small adapters let the static
// name lookups be registered beside the member functions.
struct KeyEntry {
    const char* name;
    int code;
};

// The keys scripts name, in the order the table is filled.
constexpr KeyEntry ScriptKeys[] = {
    {"Backspace", Keycodes::Backspace}, {"Tab", Keycodes::Tab}, {"Return", Keycodes::Return},
    {"Escape", Keycodes::Escape}, {"Space", Keycodes::Space},
    {"LeftCtrl", Keycodes::LeftCtrl}, {"LeftShift", Keycodes::LeftShift}, {"LeftAlt", Keycodes::LeftAlt},
    {"RightCtrl", Keycodes::RightCtrl}, {"RightShift", Keycodes::RightShift}, {"RightAlt", Keycodes::RightAlt},
    {"Up", Keycodes::Up}, {"Down", Keycodes::Down}, {"Left", Keycodes::Left}, {"Right", Keycodes::Right},
    {"A", Keycodes::A}, {"B", Keycodes::B}, {"C", Keycodes::C}, {"D", Keycodes::D}, {"E", Keycodes::E},
    {"F", Keycodes::F}, {"G", Keycodes::G}, {"H", Keycodes::H}, {"I", Keycodes::I}, {"J", Keycodes::J},
    {"K", Keycodes::K}, {"L", Keycodes::L}, {"M", Keycodes::M}, {"N", Keycodes::N}, {"O", Keycodes::O},
    {"P", Keycodes::P}, {"Q", Keycodes::Q}, {"R", Keycodes::R}, {"S", Keycodes::S}, {"T", Keycodes::T},
    {"U", Keycodes::U}, {"V", Keycodes::V}, {"W", Keycodes::W}, {"X", Keycodes::X}, {"Y", Keycodes::Y},
    {"Z", Keycodes::Z},
    {"F1", Keycodes::F1}, {"F2", Keycodes::F2}, {"F3", Keycodes::F3}, {"F4", Keycodes::F4},
    {"F5", Keycodes::F5}, {"F6", Keycodes::F6}, {"F7", Keycodes::F7}, {"F8", Keycodes::F8},
    {"F9", Keycodes::F9}, {"F10", Keycodes::F10}, {"F11", Keycodes::F11}, {"F12", Keycodes::F12},
    {"Num0", Keycodes::Num0}, {"Num1", Keycodes::Num1}, {"Num2", Keycodes::Num2}, {"Num3", Keycodes::Num3},
    {"Num4", Keycodes::Num4}, {"Num5", Keycodes::Num5}, {"Num6", Keycodes::Num6}, {"Num7", Keycodes::Num7},
    {"Num8", Keycodes::Num8}, {"Num9", Keycodes::Num9},
};

// CodeToString is static and takes no object. The unused first parameter stands for the object, so
// the lookup can be listed among the class's functions like a member.
std::string CodeToName(const InputManager*, int code)
{
    return InputManager::CodeToString(code);
}

int NameToCode(const InputManager*, std::string name)
{
    return InputManager::StringToCode(name);
}

} // namespace

void InputManager::BindLua(lua_State* L)
{
    // Scripts get queries only: pressing, releasing, recording and the camera setup are not in the
    // list, so a function added here should keep to that. IsButtonDown is absent too, which leaves
    // this class offering the left and right buttons.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<InputManager>("Input")
        .AddFunction("KeyDown", &InputManager::KeyDown)
        .AddFunction("IsLeftMouseDown", &InputManager::IsLeftMouseDown)
        .AddFunction("IsLeftMouseTriggered", &InputManager::IsLeftMouseTriggered)
        .AddFunction("IsRightMouseDown", &InputManager::IsRightMouseDown)
        .AddFunction("IsRightMouseTriggered", &InputManager::IsRightMouseTriggered)
        .AddFunction("KeyTriggered", &InputManager::KeyTriggered)
        .AddFunction("GetMousePosition", &InputManager::GetMousePosition)
        .AddFunction("GetUIMousePosition", &InputManager::GetUIMousePosition)
        .AddFunction("GetMouseGlobalPosition", &InputManager::GetMouseGlobalPosition)
        .AddFunction("CodeToString", &CodeToName)
        .AddFunction("StringToCode", &NameToCode)
        .AddFunction("IsSkipTriggered", &InputManager::IsSkipTriggered)
        .EndClass()
        .EndNamespace();

    std::cout << std::endl << "Creating KeyCode Table..." << std::flush;
    lua_newtable(L);
    for (const KeyEntry& key : ScriptKeys) {
        lua_pushinteger(L, key.code);
        // Index -2 is the table, just beneath the pushed code. lua_setfield pops that code, so the
        // table is on top again for the next row.
        lua_setfield(L, -2, key.name);
    }
    // Pops the finished table, which brings the stack back to its height before lua_newtable.
    lua_setglobal(L, "Keys");
    std::cout << "       Done." << std::endl;
}

} // namespace KestrinEngine::Input
