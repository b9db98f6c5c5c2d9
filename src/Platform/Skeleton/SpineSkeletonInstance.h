// One posable skeleton made from shared skeleton data: its bones with local and world transforms, its
// slots with their current attachments, colours and deforms, its draw order and its IK constraints.
// World transforms put the root at the skeleton's position and mirror the whole pose for the flips.
#pragma once

#include "Platform/Skeleton/SpineSkeletonData.h"

#include <vector>

namespace KestrinEngine::spine {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    const BoneData& GetData() const { return data_; }
    Bone* GetParent() const { return parent_; }
    Skeleton& GetSkeleton() const { return skeleton_; }

    void SetToSetupPose();
    // Computes the world transform from the parent's and the local values, using appliedRotation.
    void UpdateWorldTransform();
    // The world rotation of the bone's x axis, in degrees.
    float GetWorldRotationX() const;
    float GetWorldScaleX() const;

    // Local pose; animations write it.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    // The rotation the world transform uses: the local rotation, or what an IK constraint made of it.
    float appliedRotation = 0.0f;

    // World transform: world = (a b; c d) * local + (worldX, worldY), relative to the skeleton's position.
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;

private:
    const BoneData& data_;
    Skeleton& skeleton_;
    Bone* parent_;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone);

    const SlotData& GetData() const { return data_; }
    Bone& GetBone() const { return bone_; }
    Attachment* GetAttachment() const { return attachment_; }
    // Shows the attachment (null for none); a change of attachment drops the deform.
    void SetAttachment(Attachment* attachment);
    void SetToSetupPose();

    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<float> deform; // empty: the attachment's setup vertices

private:
    const SlotData& data_;
    Bone& bone_;
    Attachment* attachment_ = nullptr;
};

class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& GetData() const { return data_; }
    const std::vector<Bone*>& GetBones() const { return bones_; }
    Bone* GetTarget() const { return target_; }
    // Turns the constrained bones towards the target's world position, mixed by `mix`, and updates the world
    // transforms of the constrained bones.
    void Apply();

    float mix = 1.0f;
    int bendDirection = 1;

private:
    const IkConstraintData& data_;
    std::vector<Bone*> bones_;
    Bone* target_ = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& GetData() const { return data_; }
    std::vector<std::unique_ptr<Bone>>& GetBones() { return bones_; }
    std::vector<std::unique_ptr<Slot>>& GetSlots() { return slots_; }
    std::vector<Slot*>& GetDrawOrder() { return drawOrder_; }
    std::vector<std::unique_ptr<IkConstraint>>& GetIkConstraints() { return ikConstraints_; }

    void SetToSetupPose();
    // Bones and IK mixes to their setup values.
    void SetBonesToSetupPose();
    // Slot colours and attachments to their setup values, and the draw order to the slot order.
    void SetSlotsToSetupPose();
    // Bone world transforms, then each IK constraint in its order, with the bones below it updated again.
    void UpdateWorldTransform();
    void UpdateWorldTransformBelow(const Bone& changed);

    Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name) const;
    IkConstraint* FindIkConstraint(const std::string& name) const;
    // The attachment of that name for the slot in the default skin, or null.
    Attachment* GetAttachment(int slotIndex, const std::string& name) const;

    float x = 0.0f;
    float y = 0.0f;
    bool flipX = false;
    bool flipY = false;
    float time = 0.0f;

private:
    const SkeletonData& data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
    std::vector<std::unique_ptr<IkConstraint>> ikConstraints_;
    std::vector<IkConstraint*> ikOrder_;
};

} // namespace KestrinEngine::spine
