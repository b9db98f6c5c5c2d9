// The bank engine: sound events by name, global variables, volumes and the listener.
#include "AudioEngine/BankEngine.h"

#include "AudioEngine/AudioResultCheck.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <system_error>

namespace KestrinEngine {

using namespace AudioLayer;

namespace {

// Both files can be read and hold the same bytes.
bool SameContents(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // Sizes are compared first, so files of different length are told apart without reading
    // either.
    std::error_code error;
    const auto size = std::filesystem::file_size(a, error);
    if (error || std::filesystem::file_size(b, error) != size || error)
        return false;
    const Platform::WholeFile first = Platform::ReadWholeFile(a);
    const Platform::WholeFile second = Platform::ReadWholeFile(b);
    // Both reads must succeed; otherwise two failed reads could compare as equal texts.
    return first && second && first.text == second.text;
}

} // namespace

// A shared pointer to the running engine's system, which the engine owns. Bank cues load and
// update through it, so cues made before an engine has started get no bank.
Studio::System* sSystem = nullptr;

// The warning handler goes in first so that it can catch reports from start-up. The system is
// published in `sSystem` only once it is initialised, so no cue sees a half-started one.
BankEngine::BankEngine()
{
    RouteAudioLayerWarnings();
    Studio::System* system = nullptr;
    KESTRIN_AUDIO_CHECK(Studio::System::create(&system, 0x10811));
    if (!system)
        return;
    if (KESTRIN_AUDIO_CHECK(system->initialize(1024, STUDIO_INIT_NORMAL, INIT_NORMAL, 0)) != OK) {
        // Without an output nothing can be played; every operation below then does nothing.
        system->release();
        return;
    }
    sSystem = mStudioSystem = system;
    masterVolume = 100.0f;
    Studio::Bank bank;
    const Result master = KESTRIN_AUDIO_CHECK(
        mStudioSystem->loadBankFile("./Resources/Banks/Master Bank.bank", STUDIO_LOAD_BANK_NORMAL, &bank));
    // The result is stored even when it is OK, since the later report skips those. The error text
    // is read right after its own load, before the next load can replace it.
    masterBankFailures_.push_back({"Resources/Banks/Master Bank.bank", master, mStudioSystem->getLastBankError()});
    const Result strings = KESTRIN_AUDIO_CHECK(
        mStudioSystem->loadBankFile("./Resources/Banks/Master Bank.strings.bank", STUDIO_LOAD_BANK_NORMAL, &bank));
    masterBankFailures_.push_back(
        {"Resources/Banks/Master Bank.strings.bank", strings, mStudioSystem->getLastBankError()});
}

void BankEngine::ReportMasterBankFailures()
{
    // Clearing the list afterwards makes a second call report nothing.
    for (const BankFailure& failure : masterBankFailures_)
        ReportBankLoadFailure(failure.path, failure.result, failure.damage);
    masterBankFailures_.clear();
}

BankEngine::~BankEngine()
{
    // Holders in the sound events point to cues in `banks`, so the events go first. The system is
    // released last because the cues' bank and instance handles belong to it.
    soundEvents.clear();
    banks.clear();
    // The global is cleared only if it still refers to this engine's system, so another engine's
    // pointer is left alone.
    if (sSystem == mStudioSystem)
        sSystem = nullptr;
    if (mStudioSystem)
        mStudioSystem->release();
}

// Reaches each event of that name, where FindSoundEvent stops at the first. Stopping, updating and
// positioning use this one; playing and state queries use the other. `act` must not add or remove
// sound events, as the loop is running over them.
template <typename F>
void BankEngine::ForEachNamed(const std::string& name, F&& act)
{
    for (auto& event : soundEvents)
        if (event->eventName == name)
            act(*event);
}

// The first match in list order wins when names repeat. The list keeps ownership, so the pointer
// must not be held past the event's removal.
SoundEvent* BankEngine::FindSoundEvent(const std::string& name)
{
    for (auto& event : soundEvents)
        if (event->eventName == name)
            return event.get();
    return nullptr;
}

GlobalVariable* BankEngine::FindGlobalVariable(const std::string& name)
{
    for (auto& variable : globalVariables)
        if (variable->name == name)
            return variable.get();
    return nullptr;
}

BankCue* BankEngine::FindBank(const std::string& name)
{
    for (auto& bank : banks)
        if (bank->GetName() == name)
            return bank.get();
    return nullptr;
}

BankCue* BankEngine::FindBankOfFile(const std::filesystem::path& file)
{
    for (auto& bank : banks) {
        if (!bank->HasBank() || bank->FilePath().empty())
            continue;
        std::error_code error;
        // The first test recognises the same file under another path, the second a copy with equal
        // bytes. The error code keeps a missing file from throwing, and the search just moves on.
        if (std::filesystem::equivalent(bank->FilePath(), file, error) || SameContents(bank->FilePath(), file))
            return bank.get();
    }
    return nullptr;
}

bool BankEngine::RemoveGlobalVariable(const GlobalVariable* variable)
{
    // Matched by address, so a second variable with the same name is not touched.
    const auto found = std::find_if(globalVariables.begin(), globalVariables.end(),
                                    [variable](const auto& listed) { return listed.get() == variable; });
    if (found == globalVariables.end())
        return false;
    // Parameters refer to the variable by plain pointer, so each one is detached before the erase;
    // otherwise the next play or parameter update would read through a dead pointer. Detached
    // parameters go back to their default value.
    for (auto& event : soundEvents)
        for (auto& holder : event->holders)
            for (ParameterValue& parameter : holder->params)
                if (parameter.globalValue == variable) {
                    parameter.globalValue = nullptr;
                    parameter.usesGlobal = false;
                }
    globalVariables.erase(found);
    return true;
}

// Sounds already playing keep the old value until UpdateSoundEvent passes it on; new plays read it
// when they start. An unknown name is ignored.
void BankEngine::SetGlobalVariable(const std::string& name, float value)
{
    if (GlobalVariable* variable = FindGlobalVariable(name))
        variable->value = value;
}

// Returns -2 for an unknown event and -1 for a missing holder, cue or instance; otherwise the
// position in seconds.
float BankEngine::GetSoundEventPosition(const std::string& name, int holderIndex, int instanceIndex)
{
    SoundEvent* event = FindSoundEvent(name);
    if (!event)
        return -2.0f;
    if (holderIndex < 0 || static_cast<size_t>(holderIndex) >= event->holders.size())
        return -1.0f;
    BankCue* cue = event->holders[static_cast<size_t>(holderIndex)]->cue;
    return cue ? cue->GetTimelinePosition(instanceIndex) : -1.0f;
}

void BankEngine::SetSoundEventPosition(float positionMs, const std::string& name, int holderIndex, int instanceIndex)
{
    // The early return leaves only the lambda, so other events of the same name are still tried.
    // The fraction of a millisecond is cut: 1500.9 becomes 1500.
    ForEachNamed(name, [&](SoundEvent& event) {
        if (holderIndex < 0 || static_cast<size_t>(holderIndex) >= event.holders.size())
            return;
        if (BankCue* cue = event.holders[static_cast<size_t>(holderIndex)]->cue)
            cue->SetTimelinePosition(instanceIndex, static_cast<int>(positionMs));
    });
}

bool BankEngine::GetIsPlaying(const std::string& name)
{
    SoundEvent* event = FindSoundEvent(name);
    // Only the first holder of the first matching event is asked, and its cue in turn answers for
    // its oldest instance.
    if (!event || event->holders.empty() || !event->holders.front()->cue)
        return false;
    return event->holders.front()->cue->IsPlaying();
}

bool BankEngine::GetIsStopping(const std::string& name)
{
    SoundEvent* event = FindSoundEvent(name);
    if (!event || event->holders.empty() || !event->holders.front()->cue)
        return false;
    return event->holders.front()->cue->IsStopping();
}

// UpdateListener passes over events without this flag, so their distance parameter keeps the value
// it got at the start.
void BankEngine::SetSoundEventPositional(const std::string& name)
{
    if (SoundEvent* event = FindSoundEvent(name))
        event->positional = true;
}

void BankEngine::PlaySoundEvent(const std::string& name, GameObject* source)
{
    SoundEvent* event = FindSoundEvent(name);
    // At volume zero nothing is started, so raising the volume later does not bring in a sound
    // asked for while muted.
    if (!event || masterVolume == 0.0f)
        return;
    // Without a listener object, distances are measured from the origin.
    glm::vec3 position(0.0f);
    if (GameObject* object = listener.Get())
        position = WatchedObject::PositionOf(object);
    event->Play(position.x, position.y, position.z, source);
    // The volume follows the play because SetVolume reaches only instances already in the cue's
    // live list. It also resets the cue's other live instances to the master volume.
    event->volume = masterVolume;
    for (auto& holder : event->holders)
        if (holder->cue)
            holder->cue->SetVolume(masterVolume);
}

void BankEngine::UpdateSoundEvent(const std::string& name)
{
    ForEachNamed(name, [](SoundEvent& event) {
        for (auto& holder : event.holders)
            if (holder->cue)
                holder->cue->UpdateParameters(event.holders);
    });
}

void BankEngine::StopSoundEvent(const std::string& name)
{
    ForEachNamed(name, [](SoundEvent& event) { event.Stop(); });
}

void BankEngine::StopSoundEventImmediately(const std::string& name)
{
    ForEachNamed(name, [](SoundEvent& event) { event.StopImmediately(); });
}

void BankEngine::SetMasterVolume(float v)
{
    // `v` is a fraction, while events and cues use 0 to 100: 0.5 is stored as 50, and the buses
    // below receive 0.5 itself.
    const float scaled = v * 100.0f;
    for (auto& event : soundEvents) {
        event->volume = scaled;
        for (auto& holder : event->holders)
            if (holder->cue)
                holder->cue->SetVolume(scaled);
    }
    masterVolume = scaled;
    // Overwrites levels set earlier for single buses, so individual settings have to be applied
    // after this call.
    for (const char* bus : {"Music", "Ambiance", "SFX", "Dialogue"})
        SetVCAVolume(v, bus);
}

void BankEngine::SetVCAVolume(float level, const std::string& bus)
{
    if (!mStudioSystem)
        return;
    Studio::VCA vca;
    mStudioSystem->getVCA(("vca:/" + bus).c_str(), &vca);
    vca.setFaderLevel(level);
    mStudioSystem->update();
}

float BankEngine::GetVCAVolume(const std::string& bus)
{
    if (!mStudioSystem)
        return 0.0f;
    Studio::VCA vca;
    float level = 0.0f;
    // A failed lookup gives 0, which callers cannot tell from a fader that is fully down.
    if (mStudioSystem->getVCA(("vca:/" + bus).c_str(), &vca) != OK || vca.getFaderLevel(&level) != OK)
        return 0.0f;
    return level;
}

void BankEngine::UpdateListener()
{
    if (!listener.Address())
        return;
    GameObject* object = listener.Get();
    // An address without an object means the listener has gone. Resetting it lets later frames
    // leave at the first test.
    if (!object) {
        listener = WatchedObject();
        return;
    }
    const glm::vec3 position = WatchedObject::PositionOf(object);
    for (auto& event : soundEvents) {
        if (!event->positional || event->holders.empty())
            continue;
        // The loop ends at the first holder that has a cue, so one cue per event is moved.
        for (auto& holder : event->holders) {
            if (holder->cue) {
                holder->cue->Update3D(position.x, position.y, position.z);
                break;
            }
        }
    }
}

} // namespace KestrinEngine
