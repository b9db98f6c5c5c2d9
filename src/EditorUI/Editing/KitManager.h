// The project's kits and which one is current. Every editor starts with the kit "Default" holding the
// archetype "Square" (a white 40 x 40 sprite); the kit file replaces the kits when a project loads. The quick
// bar shows the current kit and pages through the kits with ScrollKits. One per editor, owned by the driver;
// main thread only.
#pragma once

#include "EditorUI/Editing/Fnv1aHash.h"
#include "EditorUI/Editing/Kit.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KestrinEngine {

class GameObject;

class KitManager {
public:
    // What the kit manager asks of the rest of the editor.
    class Host {
    public:
        virtual ~Host() = default;
        // The quick bar shows the kit at once: its widgets laid out again and its buttons rebuilt.
        virtual void ShowKit(Kit* kit) = 0;
        // The quick bar shows the kit from its next update (the call comes from one of its own buttons).
        virtual void ShowKitNextFrame(Kit* kit) = 0;
        // The properties window's archetype list is to be built again.
        virtual void ArchetypeListChanged() = 0;
        // Registers the object as an archetype: the archetype manager keeps a copy of the same name.
        virtual void RegisterArchetype(GameObject* object) = 0;
        virtual void MarkDirty(const std::string& category) = 0;
        virtual void PushMessage(unsigned colour, const std::string& text) = 0;
    };

    using KitTable = std::unordered_map<std::string, std::unique_ptr<Kit>, Fnv1aHash>;

    // Makes the "Square" archetype and the kit "Default" holding it, current, and registers the square;
    // marks nothing, as what every editor starts with is no edit.
    explicit KitManager(Host* host);
    ~KitManager();
    KitManager(const KitManager&) = delete;
    KitManager& operator=(const KitManager&) = delete;

    // An empty kit of that name, marking "Kits" dirty; a name that has a kit: the red
    // "Error: This kit already exists" and nothing changes.
    bool CreateKit(const std::string& name);
    // The same for a filled kit, which the manager then owns.
    bool AddKit(std::unique_ptr<Kit> kit);
    // A kit read from the kit file, stored as AddKit stores it but marking nothing: reading is no edit.
    bool LoadKit(std::unique_ptr<Kit> kit);
    // Takes the kit of that name out of the table and marks "Kits" dirty. The current kit stays what it was
    // (the caller makes another one current); a removed kit stays valid until the manager ends, so that
    // nothing that still shows it points at freed memory.
    void DeleteKit(const std::string& name);
    // Registers the object as an archetype through the host (the archetype manager keeps a copy).
    void RegisterArchetype(GameObject* object) { host_->RegisterArchetype(object); }
    // Makes the kit of that name current and shows it; a name without a kit changes nothing.
    void SetCurrentKit(const std::string& name);
    // Stores the object in the current kit under its name; marks "Kits" dirty in any case.
    void AddArchetypeToCurrentKit(GameObject* object);
    // Removes the entry of that name from the current kit (never the archetype itself), has the archetype
    // list and the quick bar rebuilt, and marks "Kits" dirty.
    void RemoveArchetypeFromCurrentKit(const std::string& name);
    // Steps through the kits in table order, wrapping past either end; the quick bar follows next frame.
    void ScrollKits(int delta);

    // The kit file's view: each kit with the names of its archetype objects and the names it keeps for
    // archetypes that failed to load, in table order.
    std::vector<std::pair<std::string, std::vector<std::string>>> ListKits() const;
    // Empties the table before a project's kits are loaded; the kits themselves stay valid (see DeleteKit).
    void ForgetKits();

    Kit* GetCurrentKit() const { return currentKit_; }
    int GetCurrentKitIndex() const { return currentKitIndex_; }
    Kit* FindKit(const std::string& name) const;
    const KitTable& Kits() const { return kits_; }
    // The "Square" object the kit "Default" was made with (the archetype manager holds a copy of it).
    GameObject* GetSquare() const { return square_.get(); }

    static constexpr const char* DefaultKit = "Default";
    static constexpr const char* SquareName = "Square";

private:
    // Stores the kit under its name; `edited` marks "Kits" dirty.
    bool Store(std::unique_ptr<Kit> kit, bool edited);

    Host* host_;
    KitTable kits_;
    Kit* currentKit_ = nullptr;
    int currentKitIndex_ = -1;
    std::unique_ptr<GameObject> square_;
    std::vector<std::unique_ptr<Kit>> retired_;
};

} // namespace KestrinEngine
