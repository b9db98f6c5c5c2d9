// The shared, read-only description of a skeleton as read from its JSON file: bones (parents before
// children), slots in setup draw order, skins with their attachments, event definitions, IK constraints and
// animations in file order. Skeleton instances (SpineSkeletonInstance.h) are made from it.
#pragma once

#include "Platform/Skeleton/SpineAnimation.h"
#include "Platform/Skeleton/SpineAttachments.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine::spine {

struct BoneData {
    int index = 0;
    std::string name;
    BoneData* parent = nullptr;
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
};

struct SlotData {
    int index = 0;
    std::string name;
    BoneData* bone = nullptr;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::string attachmentName; // empty: no setup attachment
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct IkConstraintData {
    std::string name;
    int order = 0;
    std::vector<BoneData*> bones; // one or two, parent first
    BoneData* target = nullptr;
    float mix = 1.0f;
    int bendDirection = 1;
};

// Attachments by slot index and attachment name.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) { }

    const std::string& GetName() const { return name_; }
    void AddAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    // The attachment of that slot and name, or null.
    Attachment* GetAttachment(int slotIndex, const std::string& name) const;

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments_;
};

class SkeletonData {
public:
    std::vector<std::unique_ptr<BoneData>> bones;
    std::vector<std::unique_ptr<SlotData>> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<IkConstraintData>> ikConstraints;

    BoneData* FindBone(const std::string& name) const;
    int FindBoneIndex(const std::string& name) const;
    SlotData* FindSlot(const std::string& name) const;
    int FindSlotIndex(const std::string& name) const;
    Skin* FindSkin(const std::string& name) const;
    EventData* FindEvent(const std::string& name) const;
    Animation* FindAnimation(const std::string& name) const;
    IkConstraintData* FindIkConstraint(const std::string& name) const;
};

} // namespace KestrinEngine::spine
