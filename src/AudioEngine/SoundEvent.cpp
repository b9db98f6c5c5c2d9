// Sound events and their cue holders.
#include "AudioEngine/SoundEvent.h"

#include "AudioEngine/AudioResultCheck.h"
#include "AudioEngine/BankCue.h"
#include "Core/Messages.h"

#include <vector>

namespace KestrinEngine {

using namespace AudioLayer;
using Studio::EventDescription;

namespace {

// Appends the parameters of `description` to `params`, each with its default value.
void ReadParameters(const EventDescription& description, std::vector<ParameterValue>& params)
{
    int paramCount = 0;
    KESTRIN_AUDIO_CHECK(description.getParameterCount(&paramCount));
    for (int i = 0; i < paramCount; ++i) {
        STUDIO_PARAMETER_DESCRIPTION desc;
        KESTRIN_AUDIO_CHECK(description.getParameterByIndex(i, &desc));
        ParameterValue value;
        value.values = desc;
        params.push_back(value);
    }
}

std::string ReadPath(const EventDescription& description, int size)
{
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    int bufferSize = 0;
    KESTRIN_AUDIO_CHECK(description.getPath(buffer.data(), size, &bufferSize));
    return buffer.data();
}

} // namespace

SoundEvent::SoundEvent(std::string name) : eventName(std::move(name))
{
}

CueHolder* SoundEvent::Holder(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= holders.size())
        return nullptr;
    return holders[static_cast<size_t>(index)].get();
}

void SoundEvent::AddCue(BankCue* aBankCue)
{
    auto holder = std::make_unique<CueHolder>();
    holder->cue = aBankCue;
    if (aBankCue) {
        const std::vector<EventDescription> allEvents = aBankCue->Events();
        if (!allEvents.empty()) {
            ReadParameters(allEvents[0], holder->params);
            holder->eventPath = ReadPath(allEvents[0], 400);
        }
    }
    holders.push_back(std::move(holder));
}

void SoundEvent::SetCue(BankCue* aBankCue, int index)
{
    CueHolder* holder = nullptr;
    if (holders.empty()) {
        holders.push_back(std::make_unique<CueHolder>());
        holder = holders.back().get();
    } else {
        holder = Holder(index);
        if (!holder)
            return;
    }
    holder->cue = aBankCue;
    holder->params.clear();
    if (!aBankCue)
        return;
    const std::vector<EventDescription> allEvents = aBankCue->Events();
    if (!allEvents.empty())
        ReadParameters(allEvents[0], holder->params);
}

void SoundEvent::SetEventToUse(int index, int eventIndex)
{
    CueHolder* holder = Holder(index);
    if (!holder || !holder->cue)
        return;
    const std::vector<EventDescription> allEvents = holder->cue->Events();
    if (eventIndex < 0 || static_cast<size_t>(eventIndex) >= allEvents.size())
        return;
    const EventDescription& event = allEvents[static_cast<size_t>(eventIndex)];
    holder->eventToUse = eventIndex;
    holder->params.clear();
    holder->eventPath = ReadPath(event, 255);
    ReadParameters(event, holder->params);
    holder->eventPath = ReadPath(event, 400);
}

void SoundEvent::Play(float listenerX, float listenerY, float listenerZ, GameObject* source)
{
    for (auto& holder : holders)
        if (holder->cue)
            holder->cue->PlayEvent(&holder->params, holder->eventToUse, listenerX, listenerY, listenerZ, source);
}

void SoundEvent::Stop()
{
    for (auto& holder : holders)
        if (holder->cue && !holder->eventPath.empty())
            holder->cue->Stop(ShortEventName(holder->eventPath));
}

void SoundEvent::StopImmediately()
{
    for (auto& holder : holders) {
        if (!holder->cue)
            continue;
        if (holder->eventPath.empty()) {
            LogMessage("Missing Event Name in KestrinEngine::SoundEvent::StopImmediately: " + eventName, Error);
            return;
        }
        holder->cue->StopImmediately(ShortEventName(holder->eventPath));
    }
}

std::vector<std::string>* SoundEvent::FindCueEvents(BankCue* cue)
{
    if (!cue)
        return nullptr;
    for (auto& holder : holders)
        if (holder->cue && holder->cue->GetName() == cue->GetName())
            return &holder->cue->eventPaths;
    return nullptr;
}

std::vector<ParameterValue>* SoundEvent::GetParameters(int index)
{
    CueHolder* holder = Holder(index);
    return holder ? &holder->params : nullptr;
}

std::string SoundEvent::GetEventName(int index)
{
    CueHolder* cueHolder = Holder(index);
    if (!cueHolder)
        return std::string();
    if (!cueHolder->cue)
        return cueHolder->eventPath;
    if (!cueHolder->cue->HasBank())
        return "No Bank inside of Bank cue!";
    const std::vector<EventDescription> allEvents = cueHolder->cue->Events();
    if (cueHolder->eventToUse < 0 || static_cast<size_t>(cueHolder->eventToUse) >= allEvents.size())
        return cueHolder->eventPath;
    cueHolder->eventPath = ReadPath(allEvents[static_cast<size_t>(cueHolder->eventToUse)], 255);
    return cueHolder->eventPath;
}

} // namespace KestrinEngine
