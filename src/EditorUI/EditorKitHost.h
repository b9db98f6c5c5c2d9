// What the kit manager asks of the editor, answered by the driver's windows: the quick bar shows kits, the
// properties window's archetype list is rebuilt, objects become archetypes, categories are marked dirty and
// lines go to the message window.
#pragma once

#include "EditorUI/Editing/KitManager.h"

namespace KestrinEngine {

struct DriverContext;

class EditorKitHost : public KitManager::Host {
public:
    explicit EditorKitHost(DriverContext& context) : context_(context) { }

    void ShowKit(Kit* kit) override;
    void ShowKitNextFrame(Kit* kit) override;
    void ArchetypeListChanged() override;
    // Stores a copy of the object, named like it, as an archetype unless the archetype table holds a prototype
    // of that name already (the emptied entry of a deleted archetype takes the copy); then the quick bar is
    // refreshed. Marks nothing dirty.
    void RegisterArchetype(GameObject* object) override;
    void MarkDirty(const std::string& category) override;
    void PushMessage(unsigned colour, const std::string& text) override;

private:
    DriverContext& context_;
};

} // namespace KestrinEngine
