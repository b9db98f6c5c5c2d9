// Bank cues: loading, playing, stopping and positioning event instances.
#include "AudioEngine/BankCue.h"
#include "Core/Messages.h"

#include "AudioEngine/AudioResultCheck.h"
#include "AudioEngine/BankEngine.h"
#include "Platform/OS/ResourcePath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <sstream>
#include <utility>

namespace KestrinEngine {

using namespace AudioLayer;
using Studio::EventDescription;
using Studio::EventInstance;

namespace {

// Built on first use and shared by all cues; the reference is writable because TraceDistanceOf
// assigns through it.
std::string& TracedSound()
{
    static std::string name;
    return name;
}

bool IsTracedSound(const std::string& shortName)
{
    // The stored name has no leading "/", while short names can carry one, so "LightningRising"
    // also matches "/LightningRising". The empty test keeps tracing off when no name is set.
    const std::string& traced = TracedSound();
    return !traced.empty() && (shortName == traced || shortName == "/" + traced);
}

// The part of a path after its last "/".
std::string AfterLastSlash(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The position in `params` is the parameter index in the event, so the list must keep the event's
// own parameter order. A parameter marked as global but with no variable attached falls back to
// its default value.
void ApplyParameters(EventInstance& instance, const std::vector<ParameterValue>& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        const ParameterValue& val = params[i];
        const int index = static_cast<int>(i);
        if (val.usesGlobal && val.globalValue)
            KESTRIN_AUDIO_CHECK(instance.setParameterValueByIndex(index, val.globalValue->value));
        else
            KESTRIN_AUDIO_CHECK(instance.setParameterValueByIndex(index, val.values.defaultvalue));
    }
}

} // namespace

BankCue::BankCue(std::string name, std::string bankFile) : cueName(std::move(name)), bankFile_(std::move(bankFile))
{
    // The path is resolved before the system is looked at, so FilePath() is filled in even when no
    // studio system is running.
    const auto path = Platform::ResolveResourcePath("Resources/Banks", bankFile_);
    if (path)
        filePath_ = *path;
    if (!sSystem)
        return;
    // A name that does not resolve never reaches the loader; it gets an error result of its own
    // and so takes the same reporting path as a failed load.
    const Result loaded =
        path ? sSystem->loadBankFile(path->string().c_str(), STUDIO_LOAD_BANK_NORMAL, &fmodBank_) : ERR_INVALID_PARAM;
    if (loaded != OK) {
        ReportBankLoadFailure(path ? path->generic_string() : "Resources/Banks/" + bankFile_, loaded,
                              path ? sSystem->getLastBankError() : std::string());
        // Replaces whatever the failed load left in the handle, because HasBank() is what keeps
        // Events() and PlayEvent() off a missing bank.
        fmodBank_ = Studio::Bank();
        return;
    }
    // One entry is added for each event even if its path cannot be read, so an index into
    // `eventPaths` is also the index PlayEvent expects.
    for (const EventDescription& event : Events()) {
        char buffer[255] = {};
        int bufferSize = 0;
        KESTRIN_AUDIO_CHECK(event.getPath(buffer, 255, &bufferSize));
        eventPaths.emplace_back(buffer);
    }
    KESTRIN_AUDIO_CHECK(fmodBank_.loadSampleData());
}

std::vector<EventDescription> BankCue::Events() const
{
    if (!HasBank())
        return {};
    int count = 0;
    KESTRIN_AUDIO_CHECK(fmodBank_.getEventCount(&count));
    // The count is kept from going negative before it becomes a size. The list call then writes
    // back how many entries it filled, and the later resize cuts the rest: 5 announced and 3
    // delivered leaves 3.
    std::vector<EventDescription> allEvents(static_cast<size_t>(std::max(count, 0)));
    if (count > 0)
        KESTRIN_AUDIO_CHECK(fmodBank_.getEventList(allEvents.data(), count, &count));
    allEvents.resize(static_cast<size_t>(std::max(count, 0)));
    return allEvents;
}

void BankCue::PlayEvent(std::vector<ParameterValue>* params, int eventIndex, float listenerX, float listenerY,
                        float listenerZ, GameObject* source)
{
    if (!HasBank())
        return;
    const std::vector<EventDescription> allEvents = Events();
    if (eventIndex < 0 || static_cast<size_t>(eventIndex) >= allEvents.size())
        return;
    EventDescription description = allEvents[static_cast<size_t>(eventIndex)];
    KESTRIN_AUDIO_CHECK(description.loadSampleData());
    EventInstance instance;
    KESTRIN_AUDIO_CHECK(description.createInstance(&instance));
    // The holder's values go in before the distance, so for a play with a source the distance has
    // the last word on parameter 0. Both are set before start(), so the sound begins with them.
    if (params)
        ApplyParameters(instance, *params);
    WatchedObject watched(source);
    if (GameObject* object = watched.Get()) {
        // Cutting the distance at `maxDist_` bounds the parameter: with 400, a source 100 away
        // gives 25 and one 900 away gives 100. `maxDist_` is also the divisor, so it must not be
        // zero.
        const float distance = std::min(
            glm::distance(glm::vec3(listenerX, listenerY, listenerZ), WatchedObject::PositionOf(object)), maxDist_);
        KESTRIN_AUDIO_CHECK(instance.setParameterValueByIndex(0, (distance / maxDist_) * 100));
    }
    KESTRIN_AUDIO_CHECK(instance.start());
    if (liveInstances.size() > kMaxLiveInstances)
        DropOldest();
    // The live list and the positional map share this record. Clearing its `shortName` through one
    // of them is how the other learns that the instance has been released.
    auto record = std::make_shared<PlayingInstance>();
    record->instance = instance;
    record->description = description;
    if (!instance.isValid()) {
        LogMessage("Instance was nullptr\n", StandardOutput);
        return;
    }
    char path[300] = {};
    description.getPath(path, 300, nullptr);
    record->shortName = ShortEventName(path);
    liveInstances.push_back(record);
    // The map has one entry per source: a second play from the same object replaces the first,
    // which stays in `liveInstances` but no longer follows the listener.
    if (watched.Get())
        positionalInstances[source] = Positional{watched, record};
    KESTRIN_AUDIO_CHECK(sSystem->update());
}

void BankCue::DropOldest()
{
    // This copy keeps the record alive after the pop, for the release and the map search below.
    // The list must not be empty, which PlayEvent's size test ensures.
    std::shared_ptr<PlayingInstance> oldest = liveInstances.front();
    liveInstances.pop_front();
    // Released, so a looping sound fades out rather than playing on with nobody able to stop it; and
    // forgotten by the positional map, so the listener update never reads it again.
    KESTRIN_AUDIO_CHECK(oldest->instance.release());
    oldest->shortName.clear();
    for (auto it = positionalInstances.begin(); it != positionalInstances.end();) {
        if (it->second.record == oldest)
            it = positionalInstances.erase(it);
        else
            ++it;
    }
}

void BankCue::StopMatching(const std::string& shortName, STUDIO_STOP_MODE mode)
{
    // Survivors are collected in their old order, so the list stays oldest first. Removing an
    // instance moves the later ones to lower indexes, which matters to callers of the timeline
    // methods.
    std::deque<std::shared_ptr<PlayingInstance>> kept;
    for (auto& instance : liveInstances) {
        // The whole short name is compared, so a leading "/" counts.
        if (instance->shortName != shortName) {
            kept.push_back(instance);
            continue;
        }
        if (mode == STUDIO_STOP_ALLOWFADEOUT)
            KESTRIN_AUDIO_CHECK(instance->instance.stop(STUDIO_STOP_ALLOWFADEOUT));
        else
            KESTRIN_AUDIO_CHECK(instance->instance.stop(STUDIO_STOP_IMMEDIATE));
        KESTRIN_AUDIO_CHECK(instance->instance.release());
        // The positional map is not searched here; the empty name makes the next Update3D drop the
        // entry without using the released handle.
        instance->shortName.clear();
    }
    if (sSystem)
        KESTRIN_AUDIO_CHECK(sSystem->update());
    liveInstances = std::move(kept);
}

void BankCue::Stop(const std::string& shortName)
{
    StopMatching(shortName, STUDIO_STOP_ALLOWFADEOUT);
}

void BankCue::StopImmediately(const std::string& shortName)
{
    StopMatching(shortName, STUDIO_STOP_IMMEDIATE);
}

void BankCue::UpdateParameters(const std::vector<std::unique_ptr<CueHolder>>& holders)
{
    for (auto& instance : liveInstances) {
        char buffer[255] = {};
        instance->description.getPath(buffer, 255, nullptr);
        // Only the last path part is compared, without its slash: "event:/Weather/Rain" and "Rain"
        // match, and so do equally named events in different folders.
        const std::string name = AfterLastSlash(buffer);
        const CueHolder* match = nullptr;
        for (const auto& holder : holders) {
            if (AfterLastSlash(holder->eventPath) == name) {
                match = holder.get();
                break;
            }
        }
        if (!match)
            return;
        // Parameter 0 is written here too; for a positional instance the next Update3D puts the
        // distance back.
        for (size_t i = 0; i < match->params.size(); ++i) {
            const ParameterValue& val = match->params[i];
            const int index = static_cast<int>(i);
            if (val.usesGlobal && val.globalValue)
                KESTRIN_AUDIO_CHECK(instance->instance.setParameterValueByIndex(index, val.globalValue->value));
            else
                KESTRIN_AUDIO_CHECK(instance->instance.setParameterValueByIndex(index, val.values.defaultvalue));
        }
        if (sSystem)
            KESTRIN_AUDIO_CHECK(sSystem->update());
    }
}

void BankCue::TraceDistanceOf(std::string eventName)
{
    // Strips one leading "/" to reach the form IsTracedSound compares with.
    if (!eventName.empty() && eventName.front() == '/')
        eventName.erase(0, 1);
    TracedSound() = std::move(eventName);
}

void BankCue::Update3D(float x, float y, float z)
{
    // Sources are gathered first and erased after the loop, since erasing the current entry would
    // invalidate the iterator of the range loop.
    std::vector<GameObject*> dropped;
    for (auto& pos : positionalInstances) {
        GameObject* source = pos.second.source.Get();
        // An empty name means the instance was already released, so the entry is dropped before
        // its handle is asked for a state or given a parameter.
        if (pos.second.record->shortName.empty() || !source) {
            dropped.push_back(pos.first);
            continue;
        }
        // Uses the same cut and scale as PlayEvent, so the parameter does not jump between the
        // start and the first update.
        const float distance = std::min(glm::distance(glm::vec3(x, y, z), WatchedObject::PositionOf(source)), maxDist_);
        const std::string& shortName = pos.second.record->shortName;
        if (IsTracedSound(shortName)) {
            std::ostringstream line;
            line << "Distance " << distance / maxDist_ * 100 << " " << WatchedObject::NameOf(source) << "\n";
            LogMessage(line.str(), StandardOutput);
        }
        // Catches sounds that ended by themselves, whose name is still set.
        if (StateOf(*pos.second.record) == STUDIO_PLAYBACK_STOPPED) {
            dropped.push_back(pos.first);
            continue;
        }
        KESTRIN_AUDIO_CHECK(pos.second.record->instance.setParameterValueByIndex(0, (distance / maxDist_) * 100));
    }
    for (GameObject* source : dropped) {
        auto found = positionalInstances.find(source);
        PlayingInstance& record = *found->second.record;
        // A name still set means nobody has released the instance: it ended, or its source is
        // gone. The record stays in `liveInstances` for a later SetVolume or DropOldest to take
        // out.
        if (!record.shortName.empty()) {
            // Released here while still listed: a later stop by name must not reach the released handle.
            record.instance.release();
            record.shortName.clear();
        }
        positionalInstances.erase(found);
    }
}

// Besides setting the volume, this clears finished instances out of the live list; PlaySoundEvent
// calls it after each play, which keeps the list short.
void BankCue::SetVolume(float aVolume)
{
    // Callers use 0 to 100 and the instance takes a fraction: 50 becomes 0.5, and 150 is cut to
    // 100 and becomes 1.
    aVolume = std::clamp(aVolume, 0.0f, 100.0f);
    // Finished records are set aside because erasing from the deque would invalidate the loop over
    // it.
    std::vector<std::shared_ptr<PlayingInstance>> stopped;
    for (auto& instance : liveInstances) {
        if (StateOf(*instance) == STUDIO_PLAYBACK_STOPPED)
            stopped.push_back(instance);
        else
            KESTRIN_AUDIO_CHECK(instance->instance.setVolume(aVolume / 100));
    }
    for (auto& record : stopped) {
        auto found = std::find(liveInstances.begin(), liveInstances.end(), record);
        if (found == liveInstances.end())
            continue;
        (*found)->instance.release();
        liveInstances.erase(found);
    }
}

// Index 0 is the oldest live instance. The position is folded into one pass: 9500 ms in an event
// 4000 ms long leaves 1500 ms, returned as 1.5.
float BankCue::GetTimelinePosition(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= liveInstances.size())
        return -1.0f;
    const PlayingInstance& record = *liveInstances[static_cast<size_t>(index)];
    int position = 0;
    int length = 0;
    record.instance.getTimelinePosition(&position);
    record.description.getLength(&length);
    // An event without length has no passes: its position is the time since the start.
    if (length > 0)
        position %= length;
    return static_cast<float>(position) / 1000.0f;
}

// Takes milliseconds, whereas GetTimelinePosition returns seconds; a value read there must be
// multiplied by 1000 before it is given back.
void BankCue::SetTimelinePosition(int index, int milliseconds)
{
    if (index < 0 || static_cast<size_t>(index) >= liveInstances.size())
        return;
    liveInstances[static_cast<size_t>(index)]->instance.setTimelinePosition(milliseconds);
}

STUDIO_PLAYBACK_STATE BankCue::StateOf(const PlayingInstance& record) const
{
    // The starting value is the answer when the query writes nothing, so an instance that cannot
    // be asked counts as stopped and gets cleaned up.
    STUDIO_PLAYBACK_STATE state = STUDIO_PLAYBACK_STOPPED;
    record.instance.getPlaybackState(&state);
    return state;
}

// The oldest live instance answers for the whole cue, whichever event started it. The state must
// be exactly playing; starting or stopping gives false.
bool BankCue::IsPlaying()
{
    return !liveInstances.empty() && StateOf(*liveInstances.front()) == STUDIO_PLAYBACK_PLAYING;
}

bool BankCue::IsStopping()
{
    return !liveInstances.empty() && StateOf(*liveInstances.front()) == STUDIO_PLAYBACK_STOPPING;
}

} // namespace KestrinEngine
