// Event description handles.
#include "Platform/Audio/Studio/EventDescription.h"

#include "Platform/Audio/Studio/EventInstance.h"
#include "Platform/Audio/Studio/StudioState.h"

namespace KestrinEngine::AudioLayer::Studio {

namespace {

// The pointer is borrowed from the state's table, so the caller keeps its own locked `state` alive
// for as long as it uses the result. Null stands for both an expired system and an id the table
// does not hold, which is why callers make one check for the two cases.
StudioState::Description* Find(const std::shared_ptr<StudioState>& state, SlotId id)
{
    auto* record = state ? state->descriptions.Find(id) : nullptr;
    return record ? record->get() : nullptr;
}

} // namespace

Result EventDescription::getPath(char* path, int size, int* retrieved) const
{
    auto state = state_.lock();
    StudioState::Description* description = Find(state, id_);
    if (!description)
        return ERR_INVALID_HANDLE;
    return CopyText(description->event.path, path, size, retrieved);
}

Result EventDescription::getParameterCount(int* count) const
{
    if (!count)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    StudioState::Description* description = Find(state, id_);
    if (!description)
        return ERR_INVALID_HANDLE;
    *count = static_cast<int>(description->parameters.size());
    return OK;
}

Result EventDescription::getParameterByIndex(int index, STUDIO_PARAMETER_DESCRIPTION* parameter) const
{
    if (!parameter)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    StudioState::Description* description = Find(state, id_);
    if (!description)
        return ERR_INVALID_HANDLE;
    // With two parameters, indexes 0 and 1 pass while -1 and 2 are refused. The copy handed out
    // carries a `name` pointer into the description's event, so it must not be used after that
    // description is freed.
    if (index < 0 || static_cast<size_t>(index) >= description->parameters.size())
        return ERR_INVALID_PARAM;
    *parameter = description->parameters[static_cast<size_t>(index)];
    return OK;
}

Result EventDescription::createInstance(EventInstance* instance) const
{
    if (!instance)
        return ERR_INVALID_PARAM;
    *instance = EventInstance();
    auto state = state_.lock();
    StudioState::Description* description = Find(state, id_);
    if (!description)
        return ERR_INVALID_HANDLE;
    StudioState::Instance record;
    record.description = id_;
    // One default goes in per parameter, in the same order, so an index means the same parameter
    // in `values` and in the event. The instance's parameter calls and `InstanceGain` depend on
    // that pairing.
    for (const auto& parameter : description->parameters)
        record.values.push_back(parameter.defaultvalue);
    *instance = EventInstance(state, state->instances.Insert(std::move(record)));
    return OK;
}

Result EventDescription::loadSampleData()
{
    auto state = state_.lock();
    StudioState::Description* description = Find(state, id_);
    if (!description)
        return ERR_INVALID_HANDLE;
    return state->LoadSampleData(*description);
}

Result EventDescription::getLength(int* milliseconds) const
{
    if (!milliseconds)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    StudioState::Description* description = Find(state, id_);
    if (!description)
        return ERR_INVALID_HANDLE;
    // The length is read from the decoded sound, so the first query may have to decode it. When
    // that fails, `milliseconds` is left untouched.
    const Result loaded = state->LoadSampleData(*description);
    if (loaded != OK)
        return loaded;
    unsigned length = 0;
    const Result result = description->sound.getLength(&length);
    *milliseconds = static_cast<int>(length);
    return result;
}

bool EventDescription::isValid() const
{
    // The locked state is a temporary that lives until the comparison is done; the pointer is only
    // compared with null, so nothing outlives it.
    return Find(state_.lock(), id_) != nullptr;
}

} // namespace KestrinEngine::AudioLayer::Studio
