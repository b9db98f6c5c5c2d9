// The sound files of a project: Banks.json (bank name to bank path), Sound Events.json (each sound event
// with the banks it plays, their event paths and parameter settings) and Global Vars.json (name to value),
// read into and written from the audio engine's records. Loading again replaces what an earlier load made:
// a bank or variable of a known name is kept (a variable takes the file's value), and a known sound event
// gets the file's holders, so nothing is doubled and no record that others point to is deleted.
#pragma once

#include "Serialization/SerialObject.h"

namespace KestrinEngine {

class BankEngine;

class SoundSerializer : public SerialObject {
public:
    using SerialObject::SerialObject;

    // The word Sound Events.json writes as a parameter's "Global Name" when it follows no global variable:
    // a variable of this name could not be told from none.
    static constexpr const char* NoVariableName = "nullptr";

    // Banks, then sound events, then global variables; each file on its own.
    bool Save(const std::string& project) override;
    // Banks, then global variables, then sound events (whose parameters find their variables by name).
    void Load(const std::string& project, const std::string& item, GameObject* target) override;

    bool SaveBanks(const std::string& project);
    bool SaveSoundEvents(const std::string& project);
    bool SaveGlobalVariables(const std::string& project);
    void LoadBanks(const std::string& project);
    void LoadSoundEvents(const std::string& project);
    void LoadGlobalVariables(const std::string& project);

private:
    BankEngine* Banks() const;
};

} // namespace KestrinEngine
