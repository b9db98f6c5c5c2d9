// SoundEmitter: the queues and their flush in the audio step.
#include "AudioEngine/SoundEmitter.h"

#include "AudioEngine/AudioUpdate.h"
#include "AudioEngine/BankEngine.h"
#include "Core/GameObject.h"
#include "Core/SpaceSubscription.h"

namespace KestrinEngine {

namespace {

using AudioSubscription = SpaceSubscription<Events::AudioUpdate>;

template <typename T>
void PushBounded(std::vector<T>& queue, T entry)
{
    if (queue.size() >= SoundEmitter::kMaxQueued)
        queue.erase(queue.begin());
    queue.push_back(std::move(entry));
}

} // namespace

SoundEmitter::SoundEmitter(GameObject* owner) : Component(owner)
{
    AudioSubscription::SubscribeAwake<&SoundEmitter::Awake>(this);
}

SoundEmitter::~SoundEmitter()
{
    AudioSubscription::UnsubscribeFrom(space_, this);
}

void SoundEmitter::Queue(int type, const std::string& name)
{
    PushBounded(commands, SoundCommand{type, name});
}

void SoundEmitter::PlaySoundEvent(const std::string& name)
{
    Queue(PlayCommand, name);
}

void SoundEmitter::UpdateSoundEvent(const std::string& name)
{
    Queue(UpdateCommand, name);
}

void SoundEmitter::StopSoundEventImmediate(const std::string& name)
{
    Queue(StopImmediateCommand, name);
}

void SoundEmitter::StopSoundEventFadeOut(const std::string& name)
{
    Queue(StopFadeOutCommand, name);
}

void SoundEmitter::StopAllSoundEventsImmediate()
{
    Queue(StopAllImmediateCommand, std::string());
}

void SoundEmitter::StopAllSoundEventsFadeOut()
{
    Queue(StopAllFadeOutCommand, std::string());
}

void SoundEmitter::PlaySoundEventDistance(const std::string& name, GameObject* source)
{
    PushBounded(distancePlays, DistancePlay{name, WatchedObject(source)});
}

void SoundEmitter::SetGlobalVariable(const std::string& name, float value)
{
    PushBounded(variableSets, VariableSet{name, value});
}

void SoundEmitter::Awake(const Events::Awake*)
{
    AudioSubscription::SubscribeTo<&SoundEmitter::OnAudioUpdate>(space_, this);
}

void SoundEmitter::OnAudioUpdate(const Events::AudioUpdate* event)
{
    Flush(event ? event->bankEngine : nullptr);
}

void SoundEmitter::Flush(BankEngine* bank)
{
    // Taken out first: a request made while flushing waits for the next flush.
    const std::vector<VariableSet> variables = std::move(variableSets);
    const std::vector<DistancePlay> plays = std::move(distancePlays);
    const std::vector<SoundCommand> queued = std::move(commands);
    variableSets.clear();
    distancePlays.clear();
    commands.clear();
    if (!bank)
        return;
    for (const VariableSet& set : variables)
        bank->SetGlobalVariable(set.name, set.value);
    for (const DistancePlay& play : plays) {
        bank->SetSoundEventPositional(play.eventName);
        bank->PlaySoundEvent(play.eventName, play.source.Get());
    }
    for (const SoundCommand& command : queued) {
        switch (command.type) {
        case PlayCommand: bank->PlaySoundEvent(command.eventName, nullptr); break;
        case UpdateCommand: bank->UpdateSoundEvent(command.eventName); break;
        case StopImmediateCommand: bank->StopSoundEventImmediately(command.eventName); break;
        case StopFadeOutCommand: bank->StopSoundEvent(command.eventName); break;
        case StopAllImmediateCommand:
            for (auto& event : bank->soundEvents)
                event->StopImmediately();
            break;
        case StopAllFadeOutCommand:
            for (auto& event : bank->soundEvents)
                event->Stop();
            break;
        default: break;
        }
    }
}

} // namespace KestrinEngine
