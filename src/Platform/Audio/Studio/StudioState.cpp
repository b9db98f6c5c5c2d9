// Samples, buses and gains of the studio system.
#include "Platform/Audio/Studio/StudioState.h"

#include "Platform/Audio/Sample.h"

namespace KestrinEngine::AudioLayer::Studio {

StudioState::StudioState()
{
    // `System_Create` fails only for a null argument, so `lowLevel` is set from here on. It still
    // has no mixer until the studio system's `initialize` calls `init` on it.
    System_Create(&lowLevel);
}

StudioState::~StudioState()
{
    if (lowLevel)
        lowLevel->release();
}

Result StudioState::LoadSampleData(Description& description)
{
    if (description.sound.isValid())
        return OK;
    // The remembered failure spares a bad sample from being decoded again at each start or length
    // query.
    if (description.sampleFailure != OK)
        return description.sampleFailure;
    const BankFile::Event& event = description.event;
    std::shared_ptr<const Sample> sample;
    Result result = OK;
    switch (event.source) {
    case BankFile::SourceKind::File: sample = Sample::LoadFile(event.file, &result); break;
    case BankFile::SourceKind::Tone: sample = Sample::Tone(event.toneHz, event.milliseconds, event.amplitude); break;
    case BankFile::SourceKind::Silence: sample = Sample::Silence(event.milliseconds); break;
    }
    if (!sample) {
        description.sampleFailure = result;
        return result;
    }
    // Looping is fixed here, on the sound, and `playSound` copies it to the voice. A failure of
    // this call is returned but not stored in `sampleFailure`, so the next request tries again.
    return lowLevel->createSoundFromSample(std::move(sample), event.loop ? MODE_LOOP_NORMAL : MODE_LOOP_OFF,
                                           &description.sound);
}

ChannelGroup StudioState::BusGroup(const std::string& bus)
{
    ChannelGroup group;
    if (bus.empty()) {
        lowLevel->getMasterChannelGroup(&group);
        return group;
    }
    auto found = buses.find(bus);
    if (found != buses.end())
        return found->second;
    if (lowLevel->createChannelGroup(bus.c_str(), &group) != OK)
        lowLevel->getMasterChannelGroup(&group);
    // The result is stored under the name even when it is the master group used as a fallback, so
    // later calls give the same group.
    buses.emplace(bus, group);
    return group;
}

// The factors multiply: instance volume 0.5, event volume 0.8 and one curve giving 0.5 make 0.2. A
// single factor of 0 silences the instance.
float StudioState::InstanceGain(const Instance& instance, const Description& description) const
{
    float gain = instance.volume * description.event.volume;
    for (size_t i = 0; i < description.event.parameters.size() && i < instance.values.size(); ++i)
        gain *= description.event.parameters[i].GainAt(instance.values[i]);
    return gain;
}

} // namespace KestrinEngine::AudioLayer::Studio
