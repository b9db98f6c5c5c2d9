// The kit table.
#include "EditorUI/KitManager.h"

#include "Core/GameObject.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

namespace KestrinEngine {

// Keeps the kits in a table by name, with a raw pointer to the current one that is handed on to
// the quick bar. Creating and adding both go through Store, which refuses a taken name. Kits taken
// out of the table move to forgotten_ instead of being destroyed, because currentKit_ and the
// quick bar may still point at them. Creating, deleting and editing kits mark the kit data dirty;
// selecting, paging and ForgetKits do not.
KitManager::KitManager(EditorEngine* editor) : editor_(editor)
{
    // The kit has to be in the table before it is made current, since SetCurrentKit ignores a name
    // it cannot find.
    CreateKit(DefaultKit);
    SetCurrentKit(DefaultKit);
}

KitManager::~KitManager() = default;

void KitManager::MarkKitsDirty()
{
    if (SerializationManager* serializers = editor_->GetSerializationManager())
        serializers->MarkDirty(SerializerNames::Kits);
}

// Takes the pointer by reference, so a refused kit is left with the caller, whose own pointer then
// destroys it.
bool KitManager::Store(std::unique_ptr<Kit>& kit)
{
    const std::string name = kit->GetName();
    if (kits_.contains(name)) {
        editor_->PushMessage(EditorColours::Red, "Error: This kit already exists");
        return false;
    }
    kits_.emplace(name, std::move(kit));
    MarkKitsDirty();
    return true;
}

void KitManager::CreateKit(const std::string& name)
{
    auto kit = std::make_unique<Kit>(name);
    Store(kit);
}

void KitManager::AddKit(std::unique_ptr<Kit> kit)
{
    Store(kit);
}

void KitManager::DeleteKit(const std::string& name)
{
    const auto found = kits_.find(name);
    if (found == kits_.end())
        return;
    // The quick bar may show it until its caller makes another kit current.
    forgotten_.push_back(std::move(found->second));
    // The kit has already been moved out, so this destroys only an empty pointer and a currentKit_
    // that points at the kit stays valid.
    kits_.erase(found);
    MarkKitsDirty();
}

void KitManager::SetCurrentKit(const std::string& name)
{
    Kit* kit = FindKit(name);
    if (kit == nullptr)
        return;
    currentKit_ = kit;
    if (EditorQuickWindow* quick = editor_->quickWindow_.get()) {
        quick->SetCurrentKit(kit);
        quick->Refresh();
    }
}

void KitManager::AddArchetypeToCurrentKit(GameObject* archetype)
{
    if (currentKit_ != nullptr && archetype != nullptr)
        currentKit_->archetypes_[archetype->GetName()] = archetype;
    MarkKitsDirty();
}

void KitManager::RemoveArchetypeFromCurrentKit(const std::string& name)
{
    if (currentKit_ != nullptr)
        currentKit_->archetypes_.erase(name);
    if (EditorPropertiesWindow* properties = editor_->propertiesWindow_.get())
        properties->rebuildArchetypes_ = true;
    if (EditorQuickWindow* quick = editor_->quickWindow_.get())
        quick->ShowAtNextFrame(currentKit_);
    MarkKitsDirty();
}

void KitManager::ScrollKits(int delta)
{
    if (kits_.empty()) {
        // From -1, a later step of +1 lands on index 0, the first kit.
        currentKitIndex_ = -1;
        currentKit_ = nullptr;
        return;
    }
    const int count = static_cast<int>(kits_.size());
    currentKitIndex_ += delta;
    // With three kits, 2 + 1 gives 3 and wraps to 0, while 0 - 1 gives -1 and wraps to 2. This is
    // no modulo: an overshoot of whatever size lands on the opposite end.
    if (currentKitIndex_ < 0)
        currentKitIndex_ = count - 1;
    else if (currentKitIndex_ >= count)
        currentKitIndex_ = 0;
    auto position = kits_.begin();
    std::advance(position, currentKitIndex_);
    currentKit_ = position->second.get();
    if (EditorQuickWindow* quick = editor_->quickWindow_.get())
        quick->ShowAtNextFrame(currentKit_);
}

void KitManager::ForgetKits()
{
    for (auto& [name, kit] : kits_)
        forgotten_.push_back(std::move(kit));
    // The entries hold null pointers after the moves, and ListKits would dereference them.
    // currentKit_ is left as it was and still points at a living kit.
    kits_.clear();
}

Kit* KitManager::FindKit(const std::string& name) const
{
    const auto found = kits_.find(name);
    return found == kits_.end() ? nullptr : found->second.get();
}

std::vector<std::pair<std::string, std::vector<std::string>>> KitManager::ListKits() const
{
    std::vector<std::pair<std::string, std::vector<std::string>>> kits;
    for (const auto& [name, kit] : kits_) {
        std::vector<std::string> archetypes;
        // The list takes each object's present name, not its key, so an archetype renamed since it
        // was added appears under the new name.
        for (const auto& [key, object] : kit->archetypes_)
            if (object != nullptr)
                archetypes.push_back(object->GetName());
        kits.emplace_back(kit->GetName(), std::move(archetypes));
    }
    return kits;
}

} // namespace KestrinEngine
