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

// True when the bone's own axes are a turned and evenly scaled copy of its parent's: then lengths along any
// direction scale alike and the two-bone triangle holds.
bool ScalesEvenly(const Bone& bone)
{
    const float largest = std::max(std::fabs(bone.scaleX), std::fabs(bone.scaleY));
    return std::fabs(bone.scaleX - bone.scaleY) <= 1e-4f * largest && bone.shearX == bone.shearY;
}

struct TwoBoneRotations {
    float parent; // degrees
    float child; // degrees
};

// Two bones under a parent that does not scale evenly: the child's tip then runs on an ellipse around the
// elbow, not a circle, and the law of cosines does not hold. In the frame of the parent's parent, the lower
// bone's direction phi (in the parent's own axes) is chosen so that the tip lies as far from the parent's
// origin as the target does, on the side `bendDirection` asks for (the turn from the upper bone to the lower
// one is counter-clockwise for 1); the parent's rotation then turns the tip onto the target. A target out of
// reach gets the tip as near to its distance as the chain allows.
TwoBoneRotations SolveUnevenTwoBones(const Bone& parent, const Bone& child, float targetX, float targetY,
                                     int bendDirection)
{
    const double radians = static_cast<double>(DegreesToRadians);
    const double shearX = parent.shearX * radians;
    const double shearY = (90.0 + parent.shearY) * radians;
    // The parent's axes at rotation 0: its local x axis goes to (xx, xy), its y axis to (yx, yy).
    const double xx = std::cos(shearX) * parent.scaleX;
    const double xy = std::sin(shearX) * parent.scaleX;
    const double yx = std::cos(shearY) * parent.scaleY;
    const double yy = std::sin(shearY) * parent.scaleY;
    const double elbowX = child.x * xx + child.y * yx;
    const double elbowY = child.x * xy + child.y * yy;
    const double length = static_cast<double>(child.GetData().length) * child.scaleX;
    const double toTargetX = targetX - parent.x;
    const double toTargetY = targetY - parent.y;
    const double wanted = toTargetX * toTargetX + toTargetY * toTargetY;

    struct Tip {
        double x, y, bend;
    };
    auto tipAt = [&](double phi) {
        const double u = length * std::cos(phi);
        const double v = length * std::sin(phi);
        const double lowerX = u * xx + v * yx;
        const double lowerY = u * xy + v * yy;
        return Tip{elbowX + lowerX, elbowY + lowerY, elbowX * lowerY - elbowY * lowerX};
    };
    auto error = [&](double phi) {
        const Tip tip = tipAt(phi);
        return tip.x * tip.x + tip.y * tip.y - wanted;
    };

    constexpr int steps = 360;
    constexpr double pi = 3.14159265358979323846;
    const double step = 2.0 * pi / steps;
    double nearest = -pi;
    double nearestError = std::fabs(error(nearest));
    bool haveRoot = false;
    bool rootBendsRight = false;
    double root = 0.0;
    for (int i = 0; i < steps && !(haveRoot && rootBendsRight); ++i) {
        double low = -pi + i * step;
        double high = low + step;
        double lowError = error(low);
        const double highError = error(high);
        if (std::fabs(lowError) < nearestError) {
            nearest = low;
            nearestError = std::fabs(lowError);
        }
        if (lowError != 0.0 && (lowError < 0.0) == (highError < 0.0))
            continue;
        for (int halving = 0; halving < 60 && lowError != 0.0; ++halving) {
            const double middle = (low + high) / 2.0;
            const double middleError = error(middle);
            if ((middleError < 0.0) == (lowError < 0.0)) {
                low = middle;
                lowError = middleError;
            } else {
                high = middle;
            }
        }
        const bool bendsRight = tipAt(low).bend * bendDirection >= 0.0;
        if (!haveRoot || bendsRight) {
            root = low;
            haveRoot = true;
            rootBendsRight = bendsRight;
        }
    }
    if (!haveRoot) {
        // Out of reach: narrow the nearest sample down to the least error around it.
        double low = nearest - step;
        double high = nearest + step;
        for (int narrowing = 0; narrowing < 80; ++narrowing) {
            const double third = (high - low) / 3.0;
            if (std::fabs(error(low + third)) < std::fabs(error(high - third)))
                high -= third;
            else
                low += third;
        }
        root = (low + high) / 2.0;
    }
    const Tip tip = tipAt(root);
    const double parentTurn = std::atan2(toTargetY, toTargetX) - std::atan2(tip.y, tip.x);
    return TwoBoneRotations{static_cast<float>(parentTurn / radians),
                            static_cast<float>(root / radians) - child.shearX};
}
} // namespace

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent) : data_(data), skeleton_(skeleton), parent_(parent)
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

float Bone::GetWorldRotationX() const
{
    return std::atan2(c, a) * RadiansToDegrees;
}

float Bone::GetWorldScaleX() const
{
    return std::sqrt(a * a + c * c);
}

Slot::Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone)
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
    if (child && child->GetParent() == &parent && !ScalesEvenly(parent) &&
        child->GetData().length * child->scaleX != 0.0f) {
        const TwoBoneRotations rotations = SolveUnevenTwoBones(parent, *child, tx, ty, bendDirection);
        MixRotation(parent, rotations.parent, mix);
        parent.UpdateWorldTransform();
        MixRotation(*child, rotations.child, mix);
        child->UpdateWorldTransform();
        return;
    }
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

Skeleton::Skeleton(const SkeletonData& data) : data_(data)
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
