// The eleven category names under which serializers are registered, marked dirty, saved and loaded.
#pragma once

namespace KestrinEngine::SerializerNames {

inline constexpr const char* Level = "Level";
inline constexpr const char* Archetypes = "Archetypes";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Kits = "Kits";
inline constexpr const char* BackWindow = "Back Window";
inline constexpr const char* PropertiesWindow = "Properties Window";
inline constexpr const char* MessageWindow = "Message Window";
inline constexpr const char* QuickWindow = "Quick Window";
inline constexpr const char* RenderWindow = "Render Window";
inline constexpr const char* Project = "Project";
inline constexpr const char* GameStart = "Game Start";

// The eleven in the order above, which is also the order of a save: the level first, the project file and the
// game-start file, which list the level, last.
inline constexpr const char* All[] = {Level,         Archetypes,  Sound,        Kits,    BackWindow, PropertiesWindow,
                                      MessageWindow, QuickWindow, RenderWindow, Project, GameStart};

// The project folder below Resources/ that the game and the editor always use.
inline constexpr const char* DefaultProject = "Config";

} // namespace KestrinEngine::SerializerNames
