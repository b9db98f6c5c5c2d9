// Window preference files.
#include "Serialization/WindowSerializer.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/MemberTypeReport.h"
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
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const SDL_Point position = Platform::PositionInParent(window_);
    Platform::JsonValue save;
    Platform::JsonValue& placement = save[GetName()];
    placement["x"] = position.x;
    placement["y"] = position.y;
    placement["w"] = w;
    placement["h"] = h;
    return WriteGuarded(save, *path,
                        {"KestrinEngine::WindowSerializer::Save", "save.writeToFile(dirPath)", SourceFile, 54});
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
    MemberTypeReport types(path->generic_string());
    for (const auto& [key, placement] : file.GetObject()) {
        types.Expect(key, placement, Platform::JsonValue::Type::Object);
        for (const auto& [axis, value] : placement.GetObject()) {
            if (axis == "x" || axis == "y" || axis == "w" || axis == "h") {
                types.Expect(key + "/" + axis, value, Platform::JsonValue::Type::Integer);
            }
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
