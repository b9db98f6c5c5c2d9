// Window preference files.
#include "Serialization/WindowSerializer.h"

#include "Platform/Json/JsonValue.h"
#include "Serialization/SerializerNames.h"

#include <SDL.h>

#include <algorithm>

namespace KestrinEngine {

namespace {

constexpr const char* SourceFile = "Serialization/WindowSerializer";

} // namespace

WindowSerializer::WindowSerializer(SerializationHost* engine, std::string name, SDL_Window* window)
    : SerialObject(engine, std::move(name)), window_(window)
{
}

bool WindowSerializer::Save(const std::string& project)
{
    const auto path = ProjectFile(project, "Window - " + GetName() + ".winPref");
    if (!path || window_ == nullptr) {
        return false;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowPosition(window_, &x, &y);
    Platform::JsonValue save;
    Platform::JsonValue& placement = save[GetName()];
    placement["x"] = x;
    placement["y"] = y;
    placement["w"] = w;
    placement["h"] = h;
    return WriteGuarded(save, *path, {"KestrinEngine::WindowSerializer::Save", "save.writeToFile(dirPath)", SourceFile, 54});
}

void WindowSerializer::Load(const std::string& project, const std::string&, GameObject*)
{
    if (GetName() == SerializerNames::BackWindow || window_ == nullptr) {
        return;
    }
    const auto path = ProjectFile(project, "Window - " + GetName() + ".winPref");
    if (!path) {
        return;
    }
    Platform::JsonValue file;
    if (!ReadGuarded(file, *path,
                     {"KestrinEngine::WindowSerializer::Load", "winSettings.loadFromFile(dirPath)", SourceFile, 64})) {
        return;
    }
    int x = 200;
    int y = 200;
    int w = 200;
    int h = 200;
    for (const auto& [key, placement] : file.GetObject()) {
        for (const auto& [axis, value] : placement.GetObject()) {
            if (axis == "x") {
                x = value.GetInteger();
            } else if (axis == "y") {
                y = value.GetInteger();
            } else if (axis == "w") {
                w = value.GetInteger();
            } else if (axis == "h") {
                h = value.GetInteger();
            }
        }
    }
    SDL_SetWindowSize(window_, std::max(w, 1), std::max(h, 1));
    SDL_SetWindowPosition(window_, x, y);
}

} // namespace KestrinEngine
