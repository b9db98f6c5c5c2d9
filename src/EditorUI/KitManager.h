// The project's kits and the one the quick bar shows. The manager owns the kits; every change marks "Kits"
// dirty so that the next save writes the kit file. Every project has the kit "Default".
#pragma once

#include "EditorUI/Fnv1aHash.h"
#include "EditorUI/Kit.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KestrinEngine {

class EditorEngine;
class GameObject;

class KitManager {
public:
    static constexpr const char* DefaultKit = "Default";

    // Starts with the empty kit "Default", which is current.
    explicit KitManager(EditorEngine* editor);
    ~KitManager();
    KitManager(const KitManager&) = delete;
    KitManager& operator=(const KitManager&) = delete;

    // A new empty kit; a name that has a kit already is refused with a red line.
    void CreateKit(const std::string& name);
    // Stores the kit (the manager owns it from now on); a name that has a kit already is refused with a red
    // line and the kit is deleted.
    void AddKit(std::unique_ptr<Kit> kit);
    // Deletes the kit of that name; its caller makes another kit current.
    void DeleteKit(const std::string& name);
    // The kit of that name becomes current and the quick bar shows it; a name without a kit changes nothing.
    void SetCurrentKit(const std::string& name);
    // Stores the object in the current kit under its name (replacing an entry of that name).
    void AddArchetypeToCurrentKit(GameObject* archetype);
    void RemoveArchetypeFromCurrentKit(const std::string& name);
    // Pages through the kits in table order, wrapping at both ends; the quick bar follows at its next frame.
    void ScrollKits(int delta);
    // Empties the table before a project's kit file is read; the kits it held stay alive until the manager
    // goes, since the quick bar may still show one of them.
    void ForgetKits();

    Kit* GetCurrentKit() const { return currentKit_; }
    Kit* FindKit(const std::string& name) const;
    // Each kit's name with the names of its archetype objects, in table order.
    std::vector<std::pair<std::string, std::vector<std::string>>> ListKits() const;
    const std::unordered_map<std::string, std::unique_ptr<Kit>, Fnv1aHash>& Kits() const { return kits_; }

private:
    // Stores the kit unless its name is taken; false when refused.
    bool Store(std::unique_ptr<Kit>& kit);
    void MarkKitsDirty();

    EditorEngine* editor_;
    std::unordered_map<std::string, std::unique_ptr<Kit>, Fnv1aHash> kits_;
    std::vector<std::unique_ptr<Kit>> forgotten_;
    Kit* currentKit_ = nullptr;
    int currentKitIndex_ = -1;
};

} // namespace KestrinEngine
