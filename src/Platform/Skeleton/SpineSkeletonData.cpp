// Look-ups by name in the skeleton data and its skins.
#include "Platform/Skeleton/SpineSkeletonData.h"

namespace KestrinEngine::spine {

namespace {
template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, const std::string& name)
{
    for (const auto& entry : list)
        if (entry->name == name)
            return entry.get();
    return nullptr;
}
} // namespace

void Skin::AddAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment)
{
    attachments_[{slotIndex, name}] = std::move(attachment);
}

Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const
{
    const auto found = attachments_.find({slotIndex, name});
    return found == attachments_.end() ? nullptr : found->second.get();
}

BoneData* SkeletonData::FindBone(const std::string& name) const
{
    return FindByName(bones, name);
}

int SkeletonData::FindBoneIndex(const std::string& name) const
{
    const BoneData* bone = FindBone(name);
    return bone ? bone->index : -1;
}

SlotData* SkeletonData::FindSlot(const std::string& name) const
{
    return FindByName(slots, name);
}

int SkeletonData::FindSlotIndex(const std::string& name) const
{
    const SlotData* slot = FindSlot(name);
    return slot ? slot->index : -1;
}

Skin* SkeletonData::FindSkin(const std::string& name) const
{
    for (const auto& skin : skins)
        if (skin->GetName() == name)
            return skin.get();
    return nullptr;
}

EventData* SkeletonData::FindEvent(const std::string& name) const
{
    return FindByName(events, name);
}

Animation* SkeletonData::FindAnimation(const std::string& name) const
{
    for (const auto& animation : animations)
        if (animation->GetName() == name)
            return animation.get();
    return nullptr;
}

IkConstraintData* SkeletonData::FindIkConstraint(const std::string& name) const
{
    return FindByName(ikConstraints, name);
}

} // namespace KestrinEngine::spine
