// Window preference files.
#include "Serialization/WindowSerializer.h"

#include "Core/Messages.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/MemberTypeReport.h"
#include "Serialization/SerializerNames.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace KestrinEngine {

namespace {

// Carries a window's place and size between the live window, a JSON preference file and kept_, the
// placement last agreed with the project. Save writes the live placement and Load reads one back,
// fits it into the display's usable area and applies it. Both update kept_, which MovedSinceKept
// compares with the live window. A failed save leaves kept_ alone, so a moved window still counts
// as moved.
constexpr const char* SourceFile = "Serialization/WindowSerializer";

// The usable area of the display the window is on; a generous area of its own where SDL cannot tell.
SDL_Rect UsableBounds(SDL_Window* window)
{
    SDL_Rect bounds{0, 0, 0, 0};
    // SDL reports a failed lookup as a negative index; the first display then stands in.
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    // An empty area counts as a failure too: KeepWithin needs bounds at least 1 wide and high for
    // its clamps to be valid.
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        bounds = {0, 0, 8192, 8192};
    return bounds;
}

// A placement kept within `bounds`: no larger than they are, and wholly inside them. True when it changed.
bool KeepWithin(const SDL_Rect& bounds, SDL_Rect& placement)
{
    const SDL_Rect asked = placement;
    // Size comes before position, because the position's upper limit uses the clamped size and so
    // cannot fall below the lower one. With bounds 1920 wide from 0, x 300 and w 2500 become w
    // 1920, then x 0.
    placement.w = std::clamp(placement.w, 1, bounds.w);
    placement.h = std::clamp(placement.h, 1, bounds.h);
    placement.x = std::clamp(placement.x, bounds.x, bounds.x + bounds.w - placement.w);
    placement.y = std::clamp(placement.y, bounds.y, bounds.y + bounds.h - placement.h);
    return placement.x != asked.x || placement.y != asked.y || placement.w != asked.w || placement.h != asked.h;
}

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
    // The four values sit in one object under the window's name.
    Platform::JsonValue& placement = save[GetName()];
    placement["x"] = now.x;
    placement["y"] = now.y;
    placement["w"] = now.w;
    placement["h"] = now.h;
    if (!WriteGuarded(save, *path,
                      {"KestrinEngine::WindowSerializer::Save", "save.writeToFile(dirPath)", SourceFile, 54})) {
        return false;
    }
    // Set only after the write succeeded, and to the placement that was written.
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
    // Load's counterpart is MoveInParent, so position is read and set in the same terms.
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
        // Runs on every return from Load, early ones included, and after the final move, so kept_
        // takes the placement read back from the window, not the one asked for.
        ~KeepAfterLoad() { serializer.KeepPlacement(); }
    } keep{*this};
    if (GetName() == SerializerNames::BackWindow || window_ == nullptr) {
        return;
    }
    const auto path = ProjectFile(project, "Window - " + GetName() + ".winPref");
    if (!path) {
        return;
    }
    Platform::JsonValue preferences;
    // On failure the window stays where it stands; the defaults of 200 apply only once a file has
    // been read.
    if (!ReadGuarded(preferences, *path,
                     {"KestrinEngine::WindowSerializer::Load", "winSettings.loadFromFile(dirPath)", SourceFile, 64})) {
        return;
    }
    int x = 200;
    int y = 200;
    int w = 200;
    int h = 200;
    const std::string file = path->generic_string();
    MemberTypeReport types(file);
    bool placed = false;
    // The key is not compared with the window's name: every entry is read, and a later one
    // overwrites the axes of an earlier one.
    for (const auto& [key, placement] : preferences.GetObject()) {
        types.Expect(key, placement, Platform::JsonValue::Type::Object);
        // One object is enough, even an empty one, which leaves all four values at 200.
        placed = placed || placement.IsObject();
        for (const auto& [axis, value] : placement.GetObject()) {
            int* const target = axis == "x" ? &x : axis == "y" ? &y : axis == "w" ? &w : axis == "h" ? &h : nullptr;
            if (target == nullptr) {
                continue;
            }
            types.Expect(key + "/" + axis, value, Platform::JsonValue::Type::Integer);
            *target = value.GetInteger();
        }
    }
    if (!placed) {
        LogMessage("The window preferences " + file +
                       " hold no placement; the window is placed at 200, 200 with the size 200 by 200",
                   Warning);
    }
    // A damaged or foreign file can ask for any size: SDL and the editor's drawing would try to honour it.
    SDL_Rect placement{x, y, w, h};
    const SDL_Rect bounds = UsableBounds(window_);
    if (KeepWithin(bounds, placement)) {
        const auto pair = [](int a, int b, const char* between) {
            return std::to_string(a) + between + std::to_string(b);
        };
        // KeepWithin changed only the copy in placement, so x, y, w and h still hold the values
        // asked for.
        LogMessage("The window preferences " + file + " place the window at " + pair(x, y, ", ") + " with the size " +
                       pair(w, h, " by ") + ", outside the display's usable area (" + pair(bounds.w, bounds.h, " by ") +
                       " at " + pair(bounds.x, bounds.y, ", ") + "); it is kept within that area",
                   Warning);
    }
    SDL_SetWindowSize(window_, placement.w, placement.h);
    Platform::MoveInParent(window_, placement.x, placement.y);
}

} // namespace KestrinEngine
