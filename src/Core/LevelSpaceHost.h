// LevelSpaceHost: what gives the level space to the parts that put objects into it during play (the
// archetype manager's copies). The engine implements it, through SerializationHost; tests give plain objects.
#pragma once

namespace KestrinEngine {

class GameObject;

class LevelSpaceHost {
public:
    virtual ~LevelSpaceHost() = default;

    // The level space (Engine::space_), the root object whose children a level file holds.
    virtual GameObject* LevelSpace() = 0;
};

} // namespace KestrinEngine
