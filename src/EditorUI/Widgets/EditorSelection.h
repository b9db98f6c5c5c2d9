// The selected object of the level (or an archetype's prototype), or none. Selecting tells the listener the
// properties window installs, which rebuilds its object editor for the new selection.
#pragma once

#include <functional>

namespace KestrinEngine {

class GameObject;

class EditorSelection {
public:
    GameObject* Get() const { return object_; }
    // Sets the selection (null for none) and tells the listener.
    void Select(GameObject* object);
    // Sets the selection without telling the listener: the properties window keeps what it shows.
    void Set(GameObject* object) { object_ = object; }
    void SetListener(std::function<void(GameObject*)> listener) { listener_ = std::move(listener); }

private:
    GameObject* object_ = nullptr;
    std::function<void(GameObject*)> listener_;
};

} // namespace KestrinEngine
