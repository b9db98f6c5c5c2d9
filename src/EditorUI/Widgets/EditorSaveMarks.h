// The save categories edits mark dirty, so that the next save writes them (SerializationManager::MarkDirty):
// the one place an editor operation says what it changed. Without a serializer registry nothing is marked.
#pragma once

#include <string>

namespace KestrinEngine {

class Engine;
class GameObject;
class SerializationManager;

class EditorSaveMarks {
public:
    EditorSaveMarks(Engine* engine, SerializationManager* serializers) : engine_(engine), serializers_(serializers) { }

    void MarkDirty(const std::string& category) const;
    // The level's objects, their components or their script properties changed.
    void MarkLevelDirty() const;
    bool IsDirty(const std::string& category) const;
    // The save category of an edit of the object: "Archetypes" for the prototype of an archetype (the object
    // editor edits prototypes in place), "Level" for everything else.
    const char* CategoryOf(const GameObject* object) const;
    // An edit of the object: its category marked dirty.
    void MarkEdited(const GameObject* object) const { MarkDirty(CategoryOf(object)); }

private:
    Engine* engine_;
    SerializationManager* serializers_;
};

} // namespace KestrinEngine
