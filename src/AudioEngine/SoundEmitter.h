// SoundEmitter: gives its object a queue of sound commands that the audio step plays. Its operations never
// reach the audio engine directly: they append to three queues, which the component flushes to the bank
// engine when its space receives AudioUpdate, in a fixed order: variable changes first, then positional
// plays, then the other commands in the order they were asked for. So sounds asked for anywhere in a frame
// (scripts, gameplay components, animation events) start together in the audio step.
#pragma once

#include "AudioEngine/WatchedObject.h"
#include "Core/Component.h"

#include <cstddef>
#include <string>
#include <vector>

struct lua_State;

namespace KestrinEngine {

class BankEngine;
class GameObject;

namespace Events {
struct Awake;
struct AudioUpdate;
} // namespace Events

class SoundEmitter : public Component {
public:
    // The command types of the queue; other values do nothing at the flush.
    enum CommandType : int {
        PlayCommand = 0,
        UpdateCommand = 2,
        StopImmediateCommand = 3,
        StopFadeOutCommand = 4,
        StopAllImmediateCommand = 5,
        StopAllFadeOutCommand = 6,
    };

    struct SoundCommand {
        int type;
        std::string eventName;
    };
    struct DistancePlay {
        std::string eventName;
        WatchedObject source; // an object deleted before the flush is not read: the play has no source then
    };
    struct VariableSet {
        std::string name;
        float value;
    };

    // Each queue keeps at most this many requests; beyond it the oldest is dropped. Frames that run the audio
    // step empty the queues long before; frames that never do (the editor's) cannot make them grow without end.
    static constexpr std::size_t kMaxQueued = 256;

    // Subscribes Awake on the owner's Awake listener (made when missing), when there is an owner.
    explicit SoundEmitter(GameObject* owner);
    // Leaves the space's AudioUpdate listener (and the owner's Awake listener); queued requests are dropped.
    ~SoundEmitter() override;

    void PlaySoundEvent(const std::string& name);
    void UpdateSoundEvent(const std::string& name);
    void StopSoundEventImmediate(const std::string& name);
    void StopSoundEventFadeOut(const std::string& name);
    void StopAllSoundEventsImmediate();
    void StopAllSoundEventsFadeOut();
    // A play whose distance parameter is set from `source` (none: no distance), marking the event positional.
    void PlaySoundEventDistance(const std::string& name, GameObject* source);
    void SetGlobalVariable(const std::string& name, float value);

    // Subscribes the flush to the space's AudioUpdate listener, when the component has a space.
    void Awake(const Events::Awake* event);
    // The flush: the event carries the bank engine (without one the requests are dropped).
    void OnAudioUpdate(const Events::AudioUpdate* event);
    // Plays the queues into `bank` and empties them.
    void Flush(BankEngine* bank);

    // Registers the Lua class SoundEmitter, derived from Component (wrap_SoundEmitter.cpp).
    static void BindLua(lua_State* L);

    const std::vector<SoundCommand>& Commands() const { return commands; }
    const std::vector<DistancePlay>& DistancePlays() const { return distancePlays; }
    const std::vector<VariableSet>& VariableSets() const { return variableSets; }

private:
    void Queue(int type, const std::string& name);

    std::vector<SoundCommand> commands;
    std::vector<DistancePlay> distancePlays;
    std::vector<VariableSet> variableSets;
};

} // namespace KestrinEngine
