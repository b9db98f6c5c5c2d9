// Window preference files.
#include "Serialization/WindowSerializer.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/SerializerNames.h"

#include <SDL.h>

#include <algorithm>

namespace KestrinEngine {

namespace {

constexpr const char* SourceFile = "Serialization/WindowSerializer";

} // namespace

WindowSerializer::WindowSerializer(SerializationHost* engine, std::string name, SDL_Window* window)
    : SerialObject(engine, std::move(name))
    , window_(window)
{
}

bool WindowSerializer::Save(const std::string& project)
{
    const auto path = ProjectFile(project, "Window - " + GetName() + ".winPref");
    if (!path || window_ == nullptr) {
        return false;
    }
    const SDL_Rect now = Placement();
    Platform::JsonValue save;
    Platform::JsonValue& placement = save[GetName()];
    placement["x"] = now.x;
    placement["y"] = now.y;
    placement["w"] = now.w;
    placement["h"] = now.h;
    if (!WriteGuarded(save, *path,
                      {"KestrinEngine::WindowSerializer::Save", "save.writeToFile(dirPath)", SourceFile, 54})) {
        return false;
    }
    kept_ = now;
    return true;
}

SDL_Rect WindowSerializer::Placement() const
{
    SDL_Rect placement{0, 0, 0, 0};
    if (window_ == nullptr) {
        return placement;
    }
    SDL_GetWindowSize(window_, &placement.w, &placement.h);
    const SDL_Point position = Platform::PositionInParent(window_);
    placement.x = position.x;
    placement.y = position.y;
    return placement;
}

bool WindowSerializer::MovedSinceKept() const
{
    const SDL_Rect now = Placement();
    return now.x != kept_.x || now.y != kept_.y || now.w != kept_.w || now.h != kept_.h;
}

void WindowSerializer::KeepPlacement()
{
    kept_ = Placement();
}

void WindowSerializer::Load(const std::string& project, const std::string&, GameObject*)
{
    // Whatever the file holds, the window's place after the load is the one the project keeps.
    struct KeepAfterLoad {
        WindowSerializer& serializer;
        ~KeepAfterLoad() { serializer.KeepPlacement(); }
    } keep{*this};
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
    Platform::MoveInParent(window_, x, y);
}

} // namespace KestrinEngine
