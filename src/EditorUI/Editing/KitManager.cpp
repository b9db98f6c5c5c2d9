// The kits and the current kit.
#include "EditorUI/Editing/KitManager.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Serialization/EditorLink.h"
#include "Serialization/SerializerNames.h"

#include <iterator>

namespace KestrinEngine {

// Owns the kits by name, tracks the current one and tells the host what to show and when the kit
// list counts as edited. Creating, adding and loading all go through Store, which refuses a second
// kit of the same name. Kits taken out of the table move to a retired list instead of being
// destroyed, so pointers handed out earlier stay valid as long as the manager lives.
KitManager::KitManager(Host* host) : host_(host)
{
    square_ = std::make_unique<GameObject>(SquareName);
    Transform* transform = square_->GetComponent<Transform>();
    transform->SetScale(glm::vec2(40.0f, 40.0f));
    transform->SetTranslation(glm::vec3(0.0f, 0.0f, 1.0f));
    transform->SetRotation(0.0f);
    Sprite* sprite = square_->AddComponent<Sprite>();
    sprite->SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    sprite->SetTexture("DefaultSquare.png");

    // What every editor starts with is no edit of the project: nothing is marked.
    auto kit = std::make_unique<Kit>(DefaultKit);
    // The kit holds a plain pointer, so the manager keeps the square alive in square_.
    kit->Add(square_.get());
    Store(std::move(kit), false);
    // The host is called from within this constructor, so it must be ready to show a kit and
    // register an archetype by then.
    SetCurrentKit(DefaultKit);
    host_->RegisterArchetype(square_.get());
}

KitManager::~KitManager() = default;

bool KitManager::Store(std::unique_ptr<Kit> kit, bool edited)
{
    // Fetched before the kit is moved into the table, since the pointer is null afterwards.
    const std::string name = kit->GetName();
    if (kits_.count(name) != 0) {
        host_->PushMessage(EditorLink::Red, "Error: This kit already exists");
        // The refused kit is destroyed here, because this method already owns it.
        return false;
    }
    kits_.emplace(name, std::move(kit));
    if (edited) {
        host_->MarkDirty(SerializerNames::Kits);
    }
    return true;
}

bool KitManager::CreateKit(const std::string& name)
{
    return Store(std::make_unique<Kit>(name), true);
}

bool KitManager::AddKit(std::unique_ptr<Kit> kit)
{
    return Store(std::move(kit), true);
}

bool KitManager::LoadKit(std::unique_ptr<Kit> kit)
{
    return Store(std::move(kit), false);
}

void KitManager::DeleteKit(const std::string& name)
{
    const auto found = kits_.find(name);
    if (found == kits_.end()) {
        return;
    }
    // Moved out before the erase, which would otherwise destroy a kit that currentKit_ may still
    // point at.
    retired_.push_back(std::move(found->second));
    kits_.erase(found);
    host_->MarkDirty(SerializerNames::Kits);
}

void KitManager::SetCurrentKit(const std::string& name)
{
    Kit* kit = FindKit(name);
    if (kit == nullptr) {
        return;
    }
    currentKit_ = kit;
    host_->ShowKit(kit);
}

void KitManager::AddArchetypeToCurrentKit(GameObject* object)
{
    if (currentKit_ != nullptr && object != nullptr) {
        currentKit_->Add(object);
    }
    host_->MarkDirty(SerializerNames::Kits);
}

void KitManager::RemoveArchetypeFromCurrentKit(const std::string& name)
{
    host_->ArchetypeListChanged();
    if (currentKit_ != nullptr) {
        currentKit_->Remove(name);
        host_->ShowKitNextFrame(currentKit_);
    }
    host_->MarkDirty(SerializerNames::Kits);
}

void KitManager::ScrollKits(int delta)
{
    const int count = static_cast<int>(kits_.size());
    if (count == 0) {
        currentKitIndex_ = -1;
        currentKit_ = nullptr;
        return;
    }
    currentKitIndex_ += delta;
    // A step past one end lands exactly on the other, whatever its size: with 3 kits, 2 plus 1
    // gives 0, 2 plus 5 also gives 0, and 0 minus 1 gives 2.
    if (currentKitIndex_ < 0) {
        currentKitIndex_ = count - 1;
    } else if (currentKitIndex_ >= count) {
        currentKitIndex_ = 0;
    }
    // Positions follow the hash table's order, so an index may stand for another kit once kits are
    // added or removed.
    currentKit_ = std::next(kits_.begin(), currentKitIndex_)->second.get();
    host_->ShowKitNextFrame(currentKit_);
}

std::vector<std::pair<std::string, std::vector<std::string>>> KitManager::ListKits() const
{
    std::vector<std::pair<std::string, std::vector<std::string>>> list;
    for (const auto& [name, kit] : kits_) {
        std::vector<std::string> archetypes;
        for (const auto& [key, object] : kit->Archetypes()) {
            if (object != nullptr) {
                // Lists the object's present name, which differs from the key if it was renamed
                // after being added.
                archetypes.push_back(object->GetName());
            }
        }
        // Added so that a kit file written from this list does not lose archetypes that failed to
        // load.
        archetypes.insert(archetypes.end(), kit->Unloaded().begin(), kit->Unloaded().end());
        list.emplace_back(kit->GetName(), std::move(archetypes));
    }
    return list;
}

void KitManager::ForgetKits()
{
    for (auto& [name, kit] : kits_) {
        // currentKit_ is left alone and may point at a retired kit until SetCurrentKit or
        // ScrollKits picks another.
        retired_.push_back(std::move(kit));
    }
    kits_.clear();
}

Kit* KitManager::FindKit(const std::string& name) const
{
    const auto found = kits_.find(name);
    return found == kits_.end() ? nullptr : found->second.get();
}

} // namespace KestrinEngine
