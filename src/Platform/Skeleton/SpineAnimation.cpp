// Timelines and animations.
#include "Platform/Skeleton/SpineAnimation.h"

#include "Platform/Skeleton/SpineMath.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace KestrinEngine::spine {

namespace {
// The index of the last entry of `times` not after `time`; -1 when `time` lies before the first.
int KeyAtOrBefore(const std::vector<float>& times, float time)
{
    // The times must be in ascending order. Equal times yield the last of them: for 0, 0.5, 0.5, 1
    // at time 0.5, upper_bound stops at index 3 and the result is 2. An empty list gives -1.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

// One coordinate of a cubic Bezier curve whose ends are fixed at 0 and 1, so only the two inner
// control values are passed. GetCurvePercent uses it for x and y alike.
float Bezier(float p1, float p2, float t)
{
    const float inverse = 1.0f - t;
    return 3.0f * inverse * inverse * t * p1 + 3.0f * inverse * t * t * p2 + t * t * t;
}
} // namespace

// There is one curve per key, shaping the stretch from that key to the next. A negative count is
// treated as zero.
CurveTimeline::CurveTimeline(int frameCount) : curves_(static_cast<std::size_t>(std::max(frameCount, 0)))
{
}

void CurveTimeline::SetLinear(int frame)
{
    curves_[static_cast<std::size_t>(frame)].kind = 0;
}

void CurveTimeline::SetStepped(int frame)
{
    curves_[static_cast<std::size_t>(frame)].kind = 1;
}

void CurveTimeline::SetCurve(int frame, float cx1, float cy1, float cx2, float cy2)
{
    curves_[static_cast<std::size_t>(frame)] = Curve{2, cx1, cy1, cx2, cy2};
}

// Turns the linear fraction of the way between two keys into the eased fraction by which their
// values are mixed.
float CurveTimeline::GetCurvePercent(int frame, float percent) const
{
    percent = std::clamp(percent, 0.0f, 1.0f);
    const Curve& curve = curves_[static_cast<std::size_t>(frame)];
    // A stepped key holds its value until the next key's time, when that key becomes the current
    // one.
    if (curve.kind == 1)
        return 0.0f;
    if (curve.kind == 0)
        return percent;
    // The curve's x grows monotonically with t for control points inside 0..1: find t by bisection.
    float low = 0.0f;
    float high = 1.0f;
    // Each step halves the interval, so after 30 it is about a billionth wide, as fine as a float
    // can use here.
    for (int step = 0; step < 30; ++step) {
        const float middle = (low + high) * 0.5f;
        if (Bezier(curve.cx1, curve.cx2, middle) < percent)
            low = middle;
        else
            high = middle;
    }
    return Bezier(curve.cy1, curve.cy2, (low + high) * 0.5f);
}

// Keys lie flat in one array, each as its time followed by its values. With two values the layout
// is t0, x0, y0, t1, x1, y1, so key 1 starts at index 3.
ValueTimeline::ValueTimeline(int frameCount, int valueCount)
    : CurveTimeline(frameCount)
    , valueCount_(valueCount)
    , frames_(static_cast<std::size_t>(std::max(frameCount, 0) * (valueCount + 1)))
{
}

void ValueTimeline::SetFrame(int frame, float time, const float* values)
{
    const std::size_t base = static_cast<std::size_t>(frame * (valueCount_ + 1));
    frames_[base] = time;
    for (int i = 0; i < valueCount_; ++i)
        frames_[base + 1 + static_cast<std::size_t>(i)] = values[i];
}

float ValueTimeline::GetDuration() const
{
    // The time of the last key, which is the latest only when keys are set in ascending order.
    // Three keys of two values fill 9 floats, and the last time is at index 6.
    return frames_.empty() ? 0.0f : frames_[frames_.size() - static_cast<std::size_t>(valueCount_ + 1)];
}

// Writes valueCount_ floats to `values`, which must have room for them. Returns false and leaves
// them untouched when there are no keys or `time` lies before the first, so callers then leave the
// pose alone.
bool ValueTimeline::ValuesAt(float time, float* values) const
{
    const int stride = valueCount_ + 1;
    const int count = GetFrameCount();
    const auto timeOf = [&](int frame) { return frames_[static_cast<std::size_t>(frame * stride)]; };
    if (count == 0 || time < timeOf(0))
        return false;
    // The last key not after `time`, by bisection over the keys' times.
    int low = 0;
    int high = count - 1;
    while (low < high) {
        // Rounding up is needed for the loop to end: with low 0 and high 1, rounding down would
        // give 0 and `low = middle` would change nothing.
        const int middle = (low + high + 1) / 2;
        if (timeOf(middle) <= time)
            low = middle;
        else
            high = middle - 1;
    }
    const int frame = low;
    const float* current = &frames_[static_cast<std::size_t>(frame * stride + 1)];
    // From the last key on, its values are held, as there is no next key to mix with.
    if (frame + 1 >= count) {
        std::copy(current, current + valueCount_, values);
        return true;
    }
    const float* next = &frames_[static_cast<std::size_t>((frame + 1) * stride + 1)];
    const float start = timeOf(frame);
    const float span = timeOf(frame + 1) - start;
    const float percent = GetCurvePercent(frame, span > 0.0f ? (time - start) / span : 1.0f);
    for (int i = 0; i < valueCount_; ++i) {
        // Angles are wrapped on their difference, not on the keys: from 350 to 10 degrees the
        // plain difference is -340, which is the same turn as 20.
        const float change = angular_ ? WrapDegrees(next[i] - current[i]) : next[i] - current[i];
        values[i] = current[i] + change * percent;
    }
    return true;
}

BoneTimeline::BoneTimeline(BoneProperty property, int boneIndex, int frameCount)
    : ValueTimeline(frameCount, property == BoneProperty::Rotate ? 1 : 2)
    , property_(property)
    , boneIndex_(boneIndex)
{
    // Set in the body because a base class member can't appear in this constructor's initializer
    // list.
    angular_ = property == BoneProperty::Rotate;
}

// Keys are relative to the setup pose: added for rotation, translation and shear, multiplied for
// scale. The bone moves from its present value towards that target by `alpha`, so earlier changes
// to the pose count. With setup x 10, key 5, present x 11 and alpha 0.5, the target is 15 and x
// becomes 13.
void BoneTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const
{
    float values[2] = {};
    if (!ValuesAt(time, values))
        return;
    Bone& bone = *skeleton.GetBones()[static_cast<std::size_t>(boneIndex_)];
    const BoneData& setup = bone.GetData();
    switch (property_) {
    case BoneProperty::Rotate: bone.rotation += WrapDegrees(setup.rotation + values[0] - bone.rotation) * alpha; break;
    case BoneProperty::Translate:
        bone.x += (setup.x + values[0] - bone.x) * alpha;
        bone.y += (setup.y + values[1] - bone.y) * alpha;
        break;
    case BoneProperty::Scale:
        bone.scaleX += (setup.scaleX * values[0] - bone.scaleX) * alpha;
        bone.scaleY += (setup.scaleY * values[1] - bone.scaleY) * alpha;
        break;
    case BoneProperty::Shear:
        bone.shearX += (setup.shearX + values[0] - bone.shearX) * alpha;
        bone.shearY += (setup.shearY + values[1] - bone.shearY) * alpha;
        break;
    }
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const
{
    float values[4] = {};
    if (!ValuesAt(time, values))
        return;
    Slot& slot = *skeleton.GetSlots()[static_cast<std::size_t>(slotIndex_)];
    // Unlike bone keys, colour keys are absolute: the slot's setup colour plays no part in the
    // target.
    for (int i = 0; i < 4; ++i)
        slot.color[i] += (values[i] - slot.color[i]) * alpha;
}

IkConstraintTimeline::IkConstraintTimeline(int constraintIndex, int frameCount)
    : ValueTimeline(frameCount, 1)
    , constraintIndex_(constraintIndex)
    , bendDirections_(static_cast<std::size_t>(std::max(frameCount, 0)), 1)
{
}

void IkConstraintTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const
{
    float mix = 0.0f;
    if (!ValuesAt(time, &mix))
        return;
    IkConstraint& constraint = *skeleton.GetIkConstraints()[static_cast<std::size_t>(constraintIndex_)];
    constraint.mix += (mix - constraint.mix) * alpha;
    int frame = 0;
    // The bend direction is taken whole from the current key, neither interpolated nor scaled by
    // `alpha`. Each key is a time and a mix, hence the stride of 2. ValuesAt has already ruled out
    // an empty timeline and a time before the first key, so frame 0 is a valid start.
    while (frame + 1 < GetFrameCount() && frames_[static_cast<std::size_t>((frame + 1) * 2)] <= time)
        ++frame;
    constraint.bendDirection = bendDirections_[static_cast<std::size_t>(frame)];
}

DeformTimeline::DeformTimeline(int slotIndex, const Attachment* attachment, int frameCount)
    : CurveTimeline(frameCount)
    , slotIndex_(slotIndex)
    , attachment_(attachment)
    , times_(static_cast<std::size_t>(std::max(frameCount, 0)))
    , vertices_(static_cast<std::size_t>(std::max(frameCount, 0)))
{
}

void DeformTimeline::SetFrame(int frame, float time, std::vector<float> vertices)
{
    times_[static_cast<std::size_t>(frame)] = time;
    vertices_[static_cast<std::size_t>(frame)] = std::move(vertices);
}

float DeformTimeline::GetDuration() const
{
    return times_.empty() ? 0.0f : times_.back();
}

void DeformTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const
{
    Slot& slot = *skeleton.GetSlots()[static_cast<std::size_t>(slotIndex_)];
    const Attachment* shown = slot.GetAttachment();
    if (!shown || times_.empty() || time < times_.front())
        return;
    // Offsets fit only the geometry they were keyed for, so nothing happens unless the slot shows
    // that very attachment, compared by address, or a mesh that accepts its deform.
    const bool applies =
        shown == attachment_ || (shown->GetType() == AttachmentType::Mesh &&
                                 static_cast<const MeshAttachment*>(shown)->AppliesDeform(attachment_));
    if (!applies)
        return;
    const auto& vertexAttachment = static_cast<const VertexAttachment&>(*shown);
    const int frame = KeyAtOrBefore(times_, time);
    const std::vector<float>& current = vertices_[static_cast<std::size_t>(frame)];
    std::vector<float> target = current;
    if (frame + 1 < static_cast<int>(times_.size())) {
        const std::vector<float>& next = vertices_[static_cast<std::size_t>(frame + 1)];
        const float start = times_[static_cast<std::size_t>(frame)];
        const float span = times_[static_cast<std::size_t>(frame + 1)] - start;
        const float percent = GetCurvePercent(frame, span > 0.0f ? (time - start) / span : 1.0f);
        // Should the two keys differ in length, the entries beyond the shorter one keep the
        // current key's value.
        for (std::size_t i = 0; i < target.size() && i < next.size(); ++i)
            target[i] = current[i] + (next[i] - current[i]) * percent;
    }
    // A size mismatch means the slot holds no deform usable for this key, so the blend below needs
    // a fresh base.
    if (slot.deform.size() != target.size()) {
        // Start from the setup shape: the vertices themselves, or no offsets for weighted vertices.
        if (vertexAttachment.bones.empty() && vertexAttachment.vertices.size() == target.size())
            slot.deform = vertexAttachment.vertices;
        else
            slot.deform.assign(target.size(), 0.0f);
    }
    for (std::size_t i = 0; i < target.size(); ++i)
        slot.deform[i] += (target[i] - slot.deform[i]) * alpha;
}

AttachmentTimeline::AttachmentTimeline(int slotIndex, int frameCount)
    : slotIndex_(slotIndex)
    , times_(static_cast<std::size_t>(std::max(frameCount, 0)))
    , names_(static_cast<std::size_t>(std::max(frameCount, 0)))
{
}

void AttachmentTimeline::SetFrame(int frame, float time, std::string attachmentName)
{
    times_[static_cast<std::size_t>(frame)] = time;
    names_[static_cast<std::size_t>(frame)] = std::move(attachmentName);
}

float AttachmentTimeline::GetDuration() const
{
    return times_.empty() ? 0.0f : times_.back();
}

// Names switch at their keys and can't be blended, so `alpha` is ignored. An empty name clears the
// slot's attachment.
void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float) const
{
    const int frame = KeyAtOrBefore(times_, time);
    if (frame < 0)
        return;
    Slot& slot = *skeleton.GetSlots()[static_cast<std::size_t>(slotIndex_)];
    const std::string& name = names_[static_cast<std::size_t>(frame)];
    slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(slotIndex_, name));
}

DrawOrderTimeline::DrawOrderTimeline(int frameCount)
    : times_(static_cast<std::size_t>(std::max(frameCount, 0)))
    , orders_(static_cast<std::size_t>(std::max(frameCount, 0)))
{
}

void DrawOrderTimeline::SetFrame(int frame, float time, std::vector<int> order)
{
    times_[static_cast<std::size_t>(frame)] = time;
    orders_[static_cast<std::size_t>(frame)] = std::move(order);
}

float DrawOrderTimeline::GetDuration() const
{
    return times_.empty() ? 0.0f : times_.back();
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float) const
{
    const int frame = KeyAtOrBefore(times_, time);
    if (frame < 0)
        return;
    const std::vector<int>& order = orders_[static_cast<std::size_t>(frame)];
    auto& slots = skeleton.GetSlots();
    auto& drawOrder = skeleton.GetDrawOrder();
    drawOrder.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Entry i of a key is the index of the slot drawn at position i: 2, 0, 1 draws slot 2
        // first. A key whose length differs from the slot count, such as an empty one, restores
        // the slots' own order. The indices must be within range, as they are not checked.
        const bool keyed = order.size() == slots.size();
        drawOrder[i] = slots[keyed ? static_cast<std::size_t>(order[i]) : i].get();
    }
}

EventTimeline::EventTimeline(int frameCount) : events_(static_cast<std::size_t>(std::max(frameCount, 0)))
{
}

void EventTimeline::SetFrame(int frame, Event event)
{
    events_[static_cast<std::size_t>(frame)] = std::move(event);
}

float EventTimeline::GetDuration() const
{
    return events_.empty() ? 0.0f : events_.back().time;
}

// Appends the events later than `lastTime` and not later than `time`. Leaving out the lower end
// keeps an event from firing twice when one call's `time` is the next call's `lastTime`.
void EventTimeline::Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const
{
    if (!events || events_.empty())
        return;
    // With a loop of 2, going from 1.8 to 0.3 first collects the keys after 1.8, then those from 0
    // to 0.3. The inner call can't recurse again, since no finite time exceeds FLT_MAX.
    if (lastTime > time) {
        // The time wrapped: the keys up to the end of the loop, then those from its start.
        Apply(skeleton, lastTime, FLT_MAX, events, alpha);
        // A value below zero lets a key at time 0 pass the strict comparison.
        lastTime = -1.0f;
    } else if (lastTime >= events_.back().time) {
        return;
    }
    for (const Event& event : events_)
        if (event.time > lastTime && event.time <= time)
            events->push_back(event);
}

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : name_(std::move(name))
    , timelines_(std::move(timelines))
    , duration_(duration)
{
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
                      float alpha) const
{
    // A zero duration is skipped because fmod by zero gives NaN. With duration 2, times 3.9 and 5
    // become 1.9 and 1, and this backward step is how EventTimeline notices the wrap. A negative
    // `lastTime` is kept, so events at time 0 fire on a first call.
    if (loop && duration_ != 0.0f) {
        time = std::fmod(time, duration_);
        if (lastTime > 0.0f)
            lastTime = std::fmod(lastTime, duration_);
    }
    // Timelines run in stored order on the same skeleton, so a later one blends over what an
    // earlier one wrote.
    for (const auto& timeline : timelines_)
        timeline->Apply(skeleton, lastTime, time, events, alpha);
}

} // namespace KestrinEngine::spine
