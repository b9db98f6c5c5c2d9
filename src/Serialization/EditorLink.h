// What the editor-only files (project, kits, window placements) and the save report use of the editor.
// The editor implements it; SerializationHost::Editor() hands it out while the editor runs.
#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace KestrinEngine {

class GameObject;

class EditorLink {
public:
    virtual ~EditorLink() = default;

    // Colours of the message window: packed red, green, blue.
    static constexpr unsigned White = 0xFFFFFF;
    static constexpr unsigned Red = 255;
    static constexpr unsigned Green = 0x00FF00;
    static constexpr unsigned Purple = 0xC800C8;

    // Appends a line to the message window ("Console Window").
    virtual void PushMessage(unsigned colour, const std::string& text) = 0;

    // The properties window's project settings.
    virtual std::string& ProjectName() = 0;
    virtual std::string& StartLevel() = 0;
    virtual std::unordered_set<std::string>& SpaceNames() = 0;
    // The order in which the project and game-start files list the spaces: as the project file listed them
    // when it was read, spaces added since after them. Kept through ListSpaces.
    virtual std::vector<std::string>& SpaceOrder() = 0;
    // Re-renders the properties window after the project file was read.
    virtual void RefreshProperties() = 0;
    // The project's version counter, raised by every backup.
    virtual int& VersionNumber() = 0;

    // The spaces as the project and game-start files list them: the names of SpaceOrder that are still
    // spaces, in that order, then the spaces added since, by name. That order is kept for the next save, so
    // saving one level never reorders the lists a designer keeps under version control.
    std::vector<std::string> ListSpaces();
    // A space read from the project file: listed after those read before it.
    void AddListedSpace(const std::string& name);

    // The kits: each kit's name with the names of the archetype objects it holds.
    virtual std::vector<std::pair<std::string, std::vector<std::string>>> ListKits() const = 0;
    // Empties the kit manager without destroying the kits (the quick window may still show one).
    virtual void ForgetKits() = 0;
    // Stores a kit read from the kit file, of those prototypes, under its name (KitManager::LoadKit; reading
    // marks nothing dirty). The kit also keeps listing the unloaded names: archetypes whose file is there but
    // failed to load.
    virtual void AddKit(const std::string& name, const std::vector<GameObject*>& prototypes,
                        const std::vector<std::string>& unloaded) = 0;
    // Makes the kit of that name current when it exists (KitManager::SetCurrentKit).
    virtual void SetCurrentKit(const std::string& name) = 0;
    // Resizes the quick window's widgets and rebuilds its buttons for the kit it shows.
    virtual void RebuildQuickWindow() = 0;
};

} // namespace KestrinEngine
