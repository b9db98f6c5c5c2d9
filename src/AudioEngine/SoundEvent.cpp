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
    description.getPath(buffer.data(), size, &bufferSize);
    return buffer.data();
}

} // namespace

SoundEvent::SoundEvent(std::string name) : eventName(std::move(name)) {}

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
    if (aBankCue && aBankCue->HasBank()) {
        int count = 0;
        KESTRIN_AUDIO_CHECK(aBankCue->GetFMODBank().getEventCount(&count));
        if (count > 0) {
            std::vector<EventDescription> allEvents(static_cast<size_t>(count));
            KESTRIN_AUDIO_CHECK(aBankCue->GetFMODBank().getEventList(allEvents.data(), count, &count));
            if (count > 0) {
                ReadParameters(allEvents[0], holder->params);
                holder->eventPath = ReadPath(allEvents[0], 400);
            }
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
    if (!aBankCue || !aBankCue->HasBank())
        return;
    int count = 0;
    KESTRIN_AUDIO_CHECK(aBankCue->GetFMODBank().getEventCount(&count));
    if (count <= 0)
        return;
    std::vector<EventDescription> allEvents(static_cast<size_t>(count));
    KESTRIN_AUDIO_CHECK(aBankCue->GetFMODBank().getEventList(allEvents.data(), count, &count));
    if (count > 0)
        ReadParameters(allEvents[0], holder->params);
}

void SoundEvent::SetEventToUse(int index, int eventIndex)
{
    CueHolder* holder = Holder(index);
    if (!holder || !holder->cue || !holder->cue->HasBank())
        return;
    int count = 0;
    KESTRIN_AUDIO_CHECK(holder->cue->GetFMODBank().getEventCount(&count));
    if (eventIndex < 0 || eventIndex >= count)
        return;
    std::vector<EventDescription> allEvents(static_cast<size_t>(count));
    KESTRIN_AUDIO_CHECK(holder->cue->GetFMODBank().getEventList(allEvents.data(), count, &count));
    if (eventIndex >= count)
        return;
    holder->eventToUse = eventIndex;
    holder->params.clear();
    char buffer[255] = {};
    int bufferSize = 0;
    KESTRIN_AUDIO_CHECK(allEvents[holder->eventToUse].getPath(buffer, 255, &bufferSize));
    holder->eventPath = buffer;
    ReadParameters(allEvents[static_cast<size_t>(eventIndex)], holder->params);
    holder->eventPath = ReadPath(allEvents[static_cast<size_t>(eventIndex)], 400);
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
    int count = 0;
    KESTRIN_AUDIO_CHECK(cueHolder->cue->GetFMODBank().getEventCount(&count));
    if (cueHolder->eventToUse < 0 || cueHolder->eventToUse >= count)
        return cueHolder->eventPath;
    std::vector<EventDescription> allEvents(static_cast<size_t>(count));
    KESTRIN_AUDIO_CHECK(cueHolder->cue->GetFMODBank().getEventList(allEvents.data(), count, &count));
    if (cueHolder->eventToUse >= count)
        return cueHolder->eventPath;
    char buffer[255] = {};
    int bufferSize = 0;
    KESTRIN_AUDIO_CHECK(allEvents[static_cast<size_t>(cueHolder->eventToUse)].getPath(buffer, 255, &bufferSize));
    cueHolder->eventPath = buffer;
    return cueHolder->eventPath;
}

} // namespace KestrinEngine
