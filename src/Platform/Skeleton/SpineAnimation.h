// Animations: named sets of timelines that key bone transforms, slot attachments and colours, mesh
// deforms, the draw order, IK mixes and events over time. Applying an animation at a time mixes each
// timeline's value into a skeleton instance's pose with a weight (alpha) and collects the events keyed
// between the last time and this one. Keys change linearly, stepped, or along a Bezier curve.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine::spine {

class Skeleton;
class Attachment;
struct EventData;

// An event fired by an animation: its definition and the values keyed with it.
struct Event {
    const EventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Mixes the value at `time` into the skeleton; event timelines append what fired in (lastTime, time].
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
                       float alpha) const = 0;
    // The time of the last key (the animation's duration is the largest of these).
    virtual float GetDuration() const = 0;
};

// Timelines whose keys are interpolated: each key but the last has a curve to the next key.
class CurveTimeline : public Timeline {
public:
    explicit CurveTimeline(int frameCount);

    void SetLinear(int frame);
    void SetStepped(int frame);
    // The control points of a cubic Bezier from (0, 0) to (1, 1) in (time share, value share).
    void SetCurve(int frame, float cx1, float cy1, float cx2, float cy2);
    // The value share (0..1, or beyond for overshooting curves) reached at `percent` of the way from key
    // `frame` to the next.
    float GetCurvePercent(int frame, float percent) const;
    int GetFrameCount() const { return static_cast<int>(curves_.size()); }

private:
    struct Curve {
        int kind = 0; // 0 linear, 1 stepped, 2 Bezier
        float cx1 = 0.0f;
        float cy1 = 0.0f;
        float cx2 = 1.0f;
        float cy2 = 1.0f;
    };
    std::vector<Curve> curves_;
};

// Keys of `valueCount` values per frame: frames holds time, value... for every key.
class ValueTimeline : public CurveTimeline {
public:
    ValueTimeline(int frameCount, int valueCount);

    void SetFrame(int frame, float time, const float* values);
    float GetDuration() const override;

protected:
    // Fills values with the interpolated key values at `time`; false before the first key.
    bool ValuesAt(float time, float* values) const;

    int valueCount_;
    bool angular_ = false; // values are angles in degrees: interpolate the shorter way round
    std::vector<float> frames_;
};

enum class BoneProperty {
    Rotate,
    Translate,
    Scale,
    Shear
};

class BoneTimeline : public ValueTimeline {
public:
    BoneTimeline(BoneProperty property, int boneIndex, int frameCount);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;

private:
    BoneProperty property_;
    int boneIndex_;
};

class ColorTimeline : public ValueTimeline {
public:
    ColorTimeline(int slotIndex, int frameCount) : ValueTimeline(frameCount, 4), slotIndex_(slotIndex) { }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;

private:
    int slotIndex_;
};

class IkConstraintTimeline : public ValueTimeline {
public:
    IkConstraintTimeline(int constraintIndex, int frameCount);
    void SetBendDirection(int frame, int bendDirection)
    {
        bendDirections_[static_cast<std::size_t>(frame)] = bendDirection;
    }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;

private:
    int constraintIndex_;
    std::vector<int> bendDirections_;
};

// Whole vertex sets of one attachment, mixed into the slot's deform while the slot shows that attachment.
class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(int slotIndex, const Attachment* attachment, int frameCount);
    void SetFrame(int frame, float time, std::vector<float> vertices);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;
    float GetDuration() const override;

private:
    int slotIndex_;
    const Attachment* attachment_;
    std::vector<float> times_;
    std::vector<std::vector<float>> vertices_;
};

class AttachmentTimeline : public Timeline {
public:
    AttachmentTimeline(int slotIndex, int frameCount);
    void SetFrame(int frame, float time, std::string attachmentName);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;
    float GetDuration() const override;

private:
    int slotIndex_;
    std::vector<float> times_;
    std::vector<std::string> names_; // empty: the slot shows nothing
};

class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(int frameCount);
    // `order` lists slot indices in drawing order; empty means the setup order.
    void SetFrame(int frame, float time, std::vector<int> order);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;
    float GetDuration() const override;

private:
    std::vector<float> times_;
    std::vector<std::vector<int>> orders_;
};

class EventTimeline : public Timeline {
public:
    explicit EventTimeline(int frameCount);
    void SetFrame(int frame, Event event);
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events, float alpha) const override;
    float GetDuration() const override;

private:
    std::vector<Event> events_;
};

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

    const std::string& GetName() const { return name_; }
    float GetDuration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& GetTimelines() const { return timelines_; }

    // Mixes the pose at `time` into the skeleton with weight `alpha` and appends the events keyed after
    // `lastTime` up to `time`. When looping and the duration is not 0, time (and a lastTime above 0) wrap
    // by the duration; a wrap between the two fires the events up to the end and then those from the start.
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
               float alpha) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    float duration_;
};

} // namespace KestrinEngine::spine
