// Skeleton instances: setup pose, world transforms with flips, and two-bone and one-bone IK.
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include "Platform/Skeleton/SpineMath.h"

#include <algorithm>
#include <cmath>

namespace KestrinEngine::spine {

namespace {

// The frame a bone's local values are given in: its parent's world transform, or the skeleton's flips.
struct Frame {
    float a, b, c, d, x, y;

    static Frame Of(const Bone& bone)
    {
        if (const Bone* parent = bone.GetParent())
            return Frame{parent->a, parent->b, parent->c, parent->d, parent->worldX, parent->worldY};
        const Skeleton& skeleton = bone.GetSkeleton();
        return Frame{skeleton.flipX ? -1.0f : 1.0f, 0.0f, 0.0f, skeleton.flipY ? -1.0f : 1.0f, 0.0f, 0.0f};
    }

    // A world point in this frame's local coordinates.
    void ToLocal(float worldX, float worldY, float& localX, float& localY) const
    {
        const float determinant = a * d - b * c;
        const float inverse = determinant != 0.0f ? 1.0f / determinant : 0.0f;
        const float px = worldX - x;
        const float py = worldY - y;
        localX = (px * d - py * b) * inverse;
        localY = (py * a - px * c) * inverse;
    }
};

void MixRotation(Bone& bone, float target, float mix)
{
    bone.appliedRotation = bone.rotation + WrapDegrees(target - bone.rotation) * mix;
}
} // namespace

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : data_(data)
    , skeleton_(skeleton)
    , parent_(parent)
{
    SetToSetupPose();
}

void Bone::SetToSetupPose()
{
    x = data_.x;
    y = data_.y;
    rotation = data_.rotation;
    scaleX = data_.scaleX;
    scaleY = data_.scaleY;
    shearX = data_.shearX;
    shearY = data_.shearY;
    appliedRotation = rotation;
}

void Bone::UpdateWorldTransform()
{
    const float xAxis = (appliedRotation + shearX) * DegreesToRadians;
    const float yAxis = (appliedRotation + 90.0f + shearY) * DegreesToRadians;
    const float la = std::cos(xAxis) * scaleX;
    const float lb = std::cos(yAxis) * scaleY;
    const float lc = std::sin(xAxis) * scaleX;
    const float ld = std::sin(yAxis) * scaleY;
    const Frame frame = Frame::Of(*this);
    worldX = frame.a * x + frame.b * y + frame.x;
    worldY = frame.c * x + frame.d * y + frame.y;
    a = frame.a * la + frame.b * lc;
    b = frame.a * lb + frame.b * ld;
    c = frame.c * la + frame.d * lc;
    d = frame.c * lb + frame.d * ld;
}

float Bone::GetWorldRotationX() const { return std::atan2(c, a) * RadiansToDegrees; }

float Bone::GetWorldScaleX() const { return std::sqrt(a * a + c * c); }

Slot::Slot(const SlotData& data, Bone& bone)
    : data_(data)
    , bone_(bone)
{
}

void Slot::SetAttachment(Attachment* attachment)
{
    if (attachment != attachment_)
        deform.clear();
    attachment_ = attachment;
}

void Slot::SetToSetupPose()
{
    std::copy(std::begin(data_.color), std::end(data_.color), std::begin(color));
    if (data_.attachmentName.empty())
        SetAttachment(nullptr);
    else
        SetAttachment(bone_.GetSkeleton().GetAttachment(data_.index, data_.attachmentName));
}

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : mix(data.mix)
    , bendDirection(data.bendDirection)
    , data_(data)
{
    for (const BoneData* bone : data.bones)
        bones_.push_back(skeleton.GetBones()[static_cast<std::size_t>(bone->index)].get());
    if (data.target)
        target_ = skeleton.GetBones()[static_cast<std::size_t>(data.target->index)].get();
}

void IkConstraint::Apply()
{
    if (!target_ || bones_.empty())
        return;
    const float targetX = target_->worldX;
    const float targetY = target_->worldY;
    Bone& parent = *bones_.front();
    const Frame frame = Frame::Of(parent);
    float tx = 0.0f;
    float ty = 0.0f;
    frame.ToLocal(targetX, targetY, tx, ty);
    const float dx = tx - parent.x;
    const float dy = ty - parent.y;

    Bone* child = bones_.size() > 1 ? bones_[1] : nullptr;
    const float childX = child ? child->x * parent.scaleX : 0.0f;
    const float childY = child ? child->y * parent.scaleY : 0.0f;
    const float upper = std::sqrt(childX * childX + childY * childY);
    const float lower = child ? child->GetData().length * child->scaleX * parent.scaleX : 0.0f;
    if (!child || child->GetParent() != &parent || upper <= 0.0f || lower <= 0.0f) {
        // One bone: point it at the target.
        float towards = std::atan2(dy, dx) * RadiansToDegrees - parent.shearX;
        if (parent.scaleX < 0.0f)
            towards += 180.0f;
        MixRotation(parent, towards, mix);
        parent.UpdateWorldTransform();
        return;
    }

    // Two bones: the triangle of upper bone, lower bone and the distance to the target (law of cosines).
    const float distance = std::sqrt(dx * dx + dy * dy);
    float bend = 0.0f;
    if (distance > 0.0f) {
        const float cosine = (upper * upper + distance * distance - lower * lower) / (2.0f * upper * distance);
        bend = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    }
    const float base = std::atan2(dy, dx);
    const float upperDirection = base - static_cast<float>(bendDirection) * bend;
    const float childOffset = std::atan2(childY, childX);
    const float parentRotation = (upperDirection - childOffset) * RadiansToDegrees - parent.shearX;
    const float elbowX = parent.x + upper * std::cos(upperDirection);
    const float elbowY = parent.y + upper * std::sin(upperDirection);
    const float lowerDirection = std::atan2(ty - elbowY, tx - elbowX);
    const float childRotation = (lowerDirection - (upperDirection - childOffset)) * RadiansToDegrees - child->shearX;
    MixRotation(parent, parentRotation, mix);
    parent.UpdateWorldTransform();
    MixRotation(*child, childRotation, mix);
    child->UpdateWorldTransform();
}

Skeleton::Skeleton(const SkeletonData& data)
    : data_(data)
{
    for (const auto& boneData : data.bones) {
        Bone* parent = boneData->parent ? bones_[static_cast<std::size_t>(boneData->parent->index)].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(*boneData, *this, parent));
    }
    for (const auto& slotData : data.slots) {
        Bone& bone = *bones_[static_cast<std::size_t>(slotData->bone->index)];
        slots_.push_back(std::make_unique<Slot>(*slotData, bone));
    }
    for (const auto& ikData : data.ikConstraints)
        ikConstraints_.push_back(std::make_unique<IkConstraint>(*ikData, *this));
    for (const auto& constraint : ikConstraints_)
        ikOrder_.push_back(constraint.get());
    std::stable_sort(ikOrder_.begin(), ikOrder_.end(), [](const IkConstraint* first, const IkConstraint* second) {
        return first->GetData().order < second->GetData().order;
    });
    SetToSetupPose();
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (auto& bone : bones_)
        bone->SetToSetupPose();
    for (auto& constraint : ikConstraints_) {
        constraint->mix = constraint->GetData().mix;
        constraint->bendDirection = constraint->GetData().bendDirection;
    }
}

void Skeleton::SetSlotsToSetupPose()
{
    drawOrder_.clear();
    for (auto& slot : slots_) {
        drawOrder_.push_back(slot.get());
        slot->SetToSetupPose();
    }
}

void Skeleton::UpdateWorldTransform()
{
    for (auto& bone : bones_) {
        bone->appliedRotation = bone->rotation;
        bone->UpdateWorldTransform();
    }
    for (IkConstraint* constraint : ikOrder_) {
        constraint->Apply();
        for (Bone* bone : constraint->GetBones())
            UpdateWorldTransformBelow(*bone);
    }
}

void Skeleton::UpdateWorldTransformBelow(const Bone& changed)
{
    // Bones come after their parents, so one pass in order reaches every descendant after its parent.
    std::vector<bool> moved(bones_.size(), false);
    moved[static_cast<std::size_t>(changed.GetData().index)] = true;
    for (auto& bone : bones_) {
        const Bone* parent = bone->GetParent();
        if (!parent || !moved[static_cast<std::size_t>(parent->GetData().index)])
            continue;
        bone->UpdateWorldTransform(); // with its applied rotation, which keeps what IK made of it
        moved[static_cast<std::size_t>(bone->GetData().index)] = true;
    }
}

Bone* Skeleton::FindBone(const std::string& name) const
{
    for (const auto& bone : bones_)
        if (bone->GetData().name == name)
            return bone.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) const
{
    for (const auto& slot : slots_)
        if (slot->GetData().name == name)
            return slot.get();
    return nullptr;
}

IkConstraint* Skeleton::FindIkConstraint(const std::string& name) const
{
    for (const auto& constraint : ikConstraints_)
        if (constraint->GetData().name == name)
            return constraint.get();
    return nullptr;
}

Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const
{
    return data_.defaultSkin ? data_.defaultSkin->GetAttachment(slotIndex, name) : nullptr;
}

} // namespace KestrinEngine::spine
