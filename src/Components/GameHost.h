// GameHost: what the gameplay components ask of the running engine (level switches, pausing, quitting, the
// spaces and the main camera object, new objects, textures and the graphics settings). The engine
// implements it; the level space's working loader hands it to the menu components (LevelLoaderComponent).
#pragma once

#include <string>

namespace KestrinEngine {

class GameObject;
class GraphicsSettings;
class ResourceManager;

class GameHost {
public:
    virtual ~GameHost() = default;

    // The level space, the interface space and the main camera's object.
    virtual GameObject* GetSpace() const = 0;
    virtual GameObject* GetUISpace() const = 0;
    virtual GameObject* GetCamera() = 0;

    // Switches to the level at the next destruction and switching steps.
    virtual void RequestLevel(const std::string& level) = 0;
    virtual void LoadUILevel(const std::string& level) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void QuitGame() = 0;

    // A new object, the last child of the level space; it receives no Awake.
    virtual GameObject* CreateObject(const char* name) = 0;
    virtual ResourceManager& Resources() = 0;
    virtual GraphicsSettings& Settings() = 0;
};

} // namespace KestrinEngine
