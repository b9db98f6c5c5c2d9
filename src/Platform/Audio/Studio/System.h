// Studio::System: the studio system. It loads banks, finds events and VCAs by path, and plays event
// instances through a low-level `System` of its own, with one channel group per bus under its master.
// All calls belong on one thread (the main thread); the mix runs in the output device's callback.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/Studio/Bank.h"
#include "Platform/Audio/Studio/EventDescription.h"
#include "Platform/Audio/Studio/EventInstance.h"
#include "Platform/Audio/Studio/VCA.h"

#include <memory>
#include <string>

namespace KestrinEngine::AudioLayer {
class System;
}

namespace KestrinEngine::AudioLayer::Studio {

class StudioState;

class System {
public:
    // Makes a new, uninitialised system owned by the caller; ERR_HEADER_MISMATCH unless `version` is
    // `kVersion`.
    static Result create(System** system, unsigned version = kVersion);

    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Starts the low-level system with `maxChannels` channels and opens the output.
    Result initialize(int maxChannels, STUDIO_INITFLAGS studioFlags, INITFLAGS flags, void* extraDriverData);
    // Loads a bank file ('\' read as '/'). Loading a bank that is already loaded gives the same bank.
    Result loadBankFile(const char* path, STUDIO_LOAD_BANK_FLAGS flags, Bank* bank);
    // Why the last loadBankFile refused its file with ERR_FILE_BAD (what is wrong in it, or the event it shares
    // with a bank loaded before); empty after any other outcome. Not an FMOD call: our bank reader's reason.
    const std::string& getLastBankError() const;
    // "event:/..." of any loaded bank.
    Result getEvent(const char* path, EventDescription* description) const;
    // "vca:/<name>" of a VCA that a loaded bank declares.
    Result getVCA(const char* path, VCA* vca) const;
    Result getLowLevelSystem(AudioLayer::System** system) const;
    // Frees what ended sounds held. Commands take effect when they are made, not at the update.
    Result update();
    // Mixes `frames` frames of interleaved stereo into `out`; only with offline output.
    Result mixOffline(float* out, int frames);
    // Stops everything, frees the system and invalidates every handle it gave.
    Result release();

private:
    System();
    std::shared_ptr<StudioState> state_;
};

} // namespace KestrinEngine::AudioLayer::Studio
