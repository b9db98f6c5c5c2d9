// The studio system: bank loading and lookups by path.
#include "Platform/Audio/Studio/System.h"

#include "Platform/Audio/Studio/StudioState.h"

#include <algorithm>
#include <string>

namespace KestrinEngine::AudioLayer::Studio {

namespace {

// Backslashes are turned first so that a leading ".\" is recognised too: ".\Audio\Main.bank"
// becomes "./Audio/Main.bank" and then "Audio/Main.bank". Letter case and ".." are left alone, so
// other spellings of one file compare as different paths.
std::string NormalisedPath(const char* path)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    while (text.rfind("./", 0) == 0)
        text.erase(0, 2);
    return text;
}

} // namespace

// This is the lasting strong reference to the state; handles keep weak ones and lock them for a
// call, so they expire when the system is deleted.
System::System() : state_(std::make_shared<StudioState>())
{
}

System::~System() = default;

Result System::create(System** system, unsigned version)
{
    if (!system)
        return ERR_INVALID_PARAM;
    *system = nullptr;
    if (version != kVersion)
        return ERR_HEADER_MISMATCH;
    *system = new System();
    return OK;
}

Result System::initialize(int maxChannels, STUDIO_INITFLAGS, INITFLAGS flags, void* extraDriverData)
{
    if (state_->initialized)
        return ERR_INITIALIZED;
    const Result result = state_->lowLevel->init(maxChannels, flags, extraDriverData);
    if (result != OK)
        return result;
    // Set before the output is started. If the device fails to open, the system still counts as
    // initialised and a second `initialize` returns ERR_INITIALIZED, whereas a failed `init` above
    // can be tried again.
    state_->initialized = true;
    return state_->lowLevel->startOutput();
}

Result System::loadBankFile(const char* path, STUDIO_LOAD_BANK_FLAGS, Bank* bank)
{
    if (!path || !bank)
        return ERR_INVALID_PARAM;
    *bank = Bank();
    // Cleared before the remaining checks, so that a reason left by an earlier call cannot be
    // taken for this one's.
    state_->lastBankError.clear();
    if (!state_->initialized)
        return ERR_UNINITIALIZED;
    const std::string normalised = NormalisedPath(path);
    Result result = OK;
    // A match on the normalised path gives a handle to the existing record, and the file is not
    // read again.
    state_->banks.ForEach([&](SlotId id, StudioState::BankRecord& record) {
        if (record.path == normalised)
            *bank = Bank(state_, id);
    });
    if (bank->isValid())
        return OK;
    BankFile file;
    std::string error;
    result = BankFile::Read(normalised, file, &error);
    if (result != OK) {
        if (result == ERR_FILE_BAD)
            state_->lastBankError = error;
        return result;
    }
    // Each event is checked against the loaded banks before anything is inserted, so a refused
    // file leaves no half-loaded bank behind.
    for (const auto& event : file.events) {
        EventDescription existing;
        if (getEvent(event.path.c_str(), &existing) == OK) {
            state_->lastBankError = "the event " + event.path + " is in a bank loaded before";
            return ERR_FILE_BAD;
        }
    }
    const SlotId bankId = state_->banks.Insert({normalised, {}});
    // The pointer stays good through the loop because nothing is inserted into or erased from
    // `banks` meanwhile.
    StudioState::BankRecord* record = state_->banks.Find(bankId);
    for (auto& event : file.events) {
        auto description = std::make_unique<StudioState::Description>();
        // The event moves into its final place before the parameter names are taken, since `name`
        // points at strings owned by the description. The `unique_ptr` keeps that object at one
        // address when the table itself moves its entries.
        description->event = std::move(event);
        description->bank = bankId;
        const auto& parameters = description->event.parameters;
        for (size_t i = 0; i < parameters.size(); ++i) {
            STUDIO_PARAMETER_DESCRIPTION parameter;
            parameter.name = parameters[i].name.c_str();
            parameter.index = static_cast<int>(i);
            parameter.minimum = parameters[i].minimum;
            parameter.maximum = parameters[i].maximum;
            parameter.defaultvalue = parameters[i].defaultValue;
            description->parameters.push_back(parameter);
        }
        // Asking for the group now creates it during loading, so the first start finds it in
        // `buses`.
        state_->BusGroup(description->event.bus);
        record->events.push_back(state_->descriptions.Insert(std::move(description)));
    }
    for (const auto& vca : file.vcas) {
        // A name declared by several banks is held once in the set. The group is requested even if
        // no event uses the bus, so the fader has something to act on.
        state_->vcas.insert(vca);
        state_->BusGroup(vca);
    }
    *bank = Bank(state_, bankId);
    return OK;
}

const std::string& System::getLastBankError() const
{
    return state_->lastBankError;
}

Result System::getEvent(const char* path, EventDescription* description) const
{
    if (!path || !description)
        return ERR_INVALID_PARAM;
    *description = EventDescription();
    const std::string wanted(path);
    // A linear scan over the loaded events with an exact, case-sensitive comparison; the path is
    // not normalised as bank paths are. `description` was reset above, so it stays invalid when
    // nothing matches.
    state_->descriptions.ForEach([&](SlotId id, std::unique_ptr<StudioState::Description>& record) {
        if (record->event.path == wanted)
            *description = EventDescription(state_, id);
    });
    return description->isValid() ? OK : ERR_EVENT_NOTFOUND;
}

Result System::getVCA(const char* path, VCA* vca) const
{
    if (!path || !vca)
        return ERR_INVALID_PARAM;
    *vca = VCA();
    const std::string text(path);
    const std::string prefix = "vca:/";
    // "vca:/Music" is looked up as "Music". The prefix is tested first, so `substr` runs only on
    // text at least as long as the prefix and cannot throw for a bad position.
    if (text.rfind(prefix, 0) != 0 || !state_->vcas.count(text.substr(prefix.size())))
        return ERR_EVENT_NOTFOUND;
    *vca = VCA(state_, text.substr(prefix.size()));
    return OK;
}

Result System::getLowLevelSystem(AudioLayer::System** system) const
{
    // The pointer handed out is borrowed: the state still owns it and releases it in its
    // destructor, so the caller must not release it.
    if (!system)
        return ERR_INVALID_PARAM;
    *system = state_->lowLevel;
    return OK;
}

Result System::update()
{
    if (!state_->initialized)
        return ERR_UNINITIALIZED;
    return state_->lowLevel->update();
}

Result System::mixOffline(float* out, int frames)
{
    if (!state_->initialized)
        return ERR_UNINITIALIZED;
    return state_->lowLevel->mixOffline(out, frames);
}

Result System::release()
{
    // Requires an object made with `new`, as `create` does, and the pointer is dead once this
    // returns. Deleting it drops the state, which in turn releases the low-level system.
    delete this;
    return OK;
}

} // namespace KestrinEngine::AudioLayer::Studio
