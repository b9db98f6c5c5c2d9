// The plain records of the sound data: a global sound variable, the value a sound event gives one parameter
// of its bank event, and a cue holder (which bank cue and which of its events a sound event plays). The
// sound files store them and the editor edits them.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <string>
#include <vector>

namespace KestrinEngine {

class BankCue;

// A named number shared by every sound event, such as "Paused" or "Wind". Owned by the bank engine.
struct GlobalVariable {
    std::string name;
    float value = 0.0f;
};

// One parameter of a holder's event: its bank description (whose default value is the value to use) and,
// when `usesGlobal` is set, the global variable whose value is used instead.
struct ParameterValue {
    AudioLayer::STUDIO_PARAMETER_DESCRIPTION values;
    GlobalVariable* globalValue = nullptr;
    bool usesGlobal = false;

    // The value sent to the event: the global variable's when it is used and set, else the default.
    float Value() const { return usesGlobal && globalValue ? globalValue->value : values.defaultvalue; }
};

// Which bank cue a sound event plays, which of the bank's events (an index into its event list) and with
// what parameter values. The cue is not owned.
struct CueHolder {
    BankCue* cue = nullptr;
    int eventToUse = 0;
    std::vector<ParameterValue> params;
    std::string eventPath;
};

// The short name of an event path: from its last "/" to the end, the "/" included ("/LightningRising").
std::string ShortEventName(const std::string& path);

} // namespace KestrinEngine
