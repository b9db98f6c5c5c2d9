// The sound files.
#include "Serialization/SoundSerializer.h"

#include "AudioEngine/BankEngine.h"
#include "AudioEngine/HolderOnBank.h"
#include "Core/Messages.h"
#include "Platform/Json/JsonValue.h"
#include "Serialization/EditorLink.h"
#include "Serialization/MemberTypeReport.h"
#include "Serialization/SerializationHost.h"

#include <algorithm>

namespace KestrinEngine {

namespace {

// Moves the audio engine's banks, sound events and global variables to and from three JSON files
// of the project. Each save builds one object keyed by name and passes it to WriteGuarded; each
// load reads through ReadGuarded and merges the result into the engine's lists, adding or updating
// records but removing none from those lists. Sound events refer to banks and variables by name in
// the file and by pointer in memory, so they must be loaded after both. Wherever the loads expect
// a certain type of value, they tell a MemberTypeReport before reading it.
constexpr const char* SourceFile = "Serialization/SoundSerializer";
constexpr std::string_view BankPathPrefix = "bank:/";

constexpr std::string_view BankFileEnding = ".bank";

// The path the studio system reports for the bank ("bank:/<name>"). A bank that did not load (its file is
// missing or damaged now) keeps the path of the file it was listed with, so that the entry still names its
// file once that is mended; empty only for a bank made without a file name.
std::string BankPath(const BankCue& bank)
{
    // Zeroed and offered as 255 of its 256 bytes, so the text is terminated whatever the call
    // writes. Any result but OK falls through to the file name below.
    char buffer[256] = {};
    int size = 0;
    if (bank.GetFMODBank().getPath(buffer, 255, &size) == AudioLayer::OK) {
        return buffer;
    }
    std::string file = bank.BankFile();
    // The strict comparison keeps a name that is nothing but the ending from becoming empty.
    // "Music.bank" shrinks from 10 to 5 characters and is returned as "bank:/Music", the form
    // LoadBanks turns back into "Music.bank".
    if (file.size() > BankFileEnding.size() && file.ends_with(BankFileEnding)) {
        file.resize(file.size() - BankFileEnding.size());
    }
    return file.empty() ? std::string() : std::string(BankPathPrefix) + file;
}

} // namespace

BankEngine* SoundSerializer::Banks() const
{
    // The saves and loads all fetch the records here, so the missing engine is logged in one place
    // and they simply return.
    BankEngine* banks = engine_->SoundBanks();
    if (banks == nullptr) {
        LogMessage("There is no audio engine for the sound files", Error);
    }
    return banks;
}

bool SoundSerializer::Save(const std::string& project)
{
    // Each result is stored first; chaining the calls with && would skip the remaining files after
    // one failure.
    const bool banks = SaveBanks(project);
    const bool events = SaveSoundEvents(project);
    const bool variables = SaveGlobalVariables(project);
    return banks && events && variables;
}

void SoundSerializer::Load(const std::string& project, const std::string&, GameObject*)
{
    // Banks and variables go first because LoadSoundEvents resolves their names at once: a bank
    // not yet known would cost the event its holder, and a variable not yet known would not be
    // linked.
    LoadBanks(project);
    LoadGlobalVariables(project);
    LoadSoundEvents(project);
}

bool SoundSerializer::SaveBanks(const std::string& project)
{
    const auto path = ProjectFile(project, "Banks.json");
    BankEngine* banks = Banks();
    if (!path || banks == nullptr) {
        return false;
    }
    // Starts as an object, so that an empty bank list still writes a file ReadGuarded accepts; it
    // rejects a top level that is not an object.
    Platform::JsonValue save(Platform::JsonValue::Object{});
    for (const auto& bank : banks->banks) {
        const std::string bankPath = BankPath(*bank);
        if (bankPath.empty()) {
            // A blank path would name no file at the next load.
            LogMessage("Saving the banks: the bank " + bank->GetName() + " names no file and is left out", Warning);
            continue;
        }
        save[bank->GetName()] = bankPath;
    }
    return WriteGuarded(save, *path,
                        {"KestrinEngine::SoundSerializer::SaveBanks", "save.writeToFile(dirPath)", SourceFile, 68});
}

bool SoundSerializer::SaveSoundEvents(const std::string& project)
{
    const auto path = ProjectFile(project, "Sound Events.json");
    BankEngine* banks = Banks();
    if (!path || banks == nullptr) {
        return false;
    }
    Platform::JsonValue save(Platform::JsonValue::Object{});
    for (const auto& event : banks->soundEvents) {
        // The bank list is keyed by bank name: a second holder on a bank could not be written, so the file
        // is left as it was rather than losing it.
        for (std::size_t i = 0; i < event->holders.size(); ++i) {
            // The holder's own index goes along so that the match found is a different holder. One
            // such event ends the function before anything is written, which leaves the whole file
            // untouched, not just this entry.
            const BankCue* cue = event->holders[i]->cue;
            if (cue != nullptr && HolderOnBank(*event, cue->GetName(), static_cast<int>(i)) >= 0) {
                LogMessage("The sound event " + event->GetName() + " uses the bank " + cue->GetName() +
                               " twice; " + path->string() + " was not saved",
                           Error);
                return false;
            }
        }
        Platform::JsonValue entry;
        // The name is stored inside the entry as well as in its key, and the loader takes it from
        // here; the key serves only its type reports.
        entry["1Name"] = event->GetName();
        Platform::JsonValue bankList(Platform::JsonValue::Object{});
        for (const auto& holder : event->holders) {
            if (holder->cue == nullptr) {
                LogMessage("Saving the sound event " + event->GetName() + ": a bank entry without a bank is left out",
                           Warning);
                continue;
            }
            Platform::JsonValue holderEntry;
            // The loader needs the name before the other two fields, since it creates the holder
            // they apply to. The leading digits sort the fields into that order.
            holderEntry["1Name"] = holder->cue->GetName();
            holderEntry["2EventName"] = holder->eventPath;
            Platform::JsonValue parameters(Platform::JsonValue::Object{});
            for (const ParameterValue& parameter : holder->params) {
                Platform::JsonValue setting;
                setting["Default Value"] = static_cast<double>(parameter.values.defaultvalue);
                // NoVariableName stands for no link, and the loader compares against the same
                // constant.
                setting["Global Name"] =
                    parameter.globalValue ? parameter.globalValue->name : std::string(NoVariableName);
                // Derived from the pointer, not from the parameter's usesGlobal member, so the
                // flag written agrees with the name beside it.
                setting["Uses Global"] = parameter.globalValue != nullptr;
                parameters[parameter.values.name ? parameter.values.name : ""] = std::move(setting);
            }
            holderEntry["3Parameters"] = std::move(parameters);
            // The bank name is unique within the event thanks to the check above, so no holder
            // overwrites another.
            bankList[holder->cue->GetName()] = std::move(holderEntry);
        }
        // The test looks at the holders, not at the list built from them: an event whose holders
        // all lack a bank gets an empty list, an event without holders gets no list at all.
        if (!event->holders.empty()) {
            entry["2Bank List"] = std::move(bankList);
        }
        save[event->GetName()] = std::move(entry);
    }
    return WriteGuarded(
        save, *path, {"KestrinEngine::SoundSerializer::SaveSoundEvents", "save.writeToFile(dirPath)", SourceFile, 131});
}

bool SoundSerializer::SaveGlobalVariables(const std::string& project)
{
    const auto path = ProjectFile(project, "Global Vars.json");
    BankEngine* banks = Banks();
    if (!path || banks == nullptr) {
        return false;
    }
    Platform::JsonValue save(Platform::JsonValue::Object{});
    for (const auto& variable : banks->globalVariables) {
        // Widening a float to a double is exact, so the value does not change here.
        save[variable->name] = static_cast<double>(variable->value);
    }
    return WriteGuarded(
        save, *path,
        {"KestrinEngine::SoundSerializer::SaveGlobalVariables", "save.writeToFile(dirPath)", SourceFile, 153});
}

void SoundSerializer::LoadBanks(const std::string& project)
{
    const auto path = ProjectFile(project, "Banks.json");
    BankEngine* banks = Banks();
    Platform::JsonValue file;
    // The order of the tests matters: the path is dereferenced only once it is known to exist. A
    // failed read has been reported by ReadGuarded, and the banks already held stay as they are.
    if (!path || banks == nullptr ||
        !ReadGuarded(
            file, *path,
            {"KestrinEngine::SoundSerializer::LoadBanks", "bankData.loadFromFile(dirPath)", SourceFile, 165})) {
        return;
    }
    MemberTypeReport types(path->generic_string());
    for (const auto& [name, value] : file.GetObject()) {
        types.Expect(name, value, Platform::JsonValue::Type::String);
        const std::string& bankPath = value.GetString();
        // A path no longer than its "bank:/" prefix names no bank file, like a blank one.
        if (bankPath.size() <= BankPathPrefix.size()) {
            // Only the editor is told; in the game the entry is passed over without a message.
            if (EditorLink* editor = engine_->Editor()) {
                editor->PushMessage(EditorLink::Red, "Error: A bank was not found: " + name);
                editor->PushMessage(EditorLink::Purple, "Help: The file name was blank!");
            }
            continue;
        }
        // A bank already held is kept untouched, so loading again neither doubles it nor
        // invalidates the pointers that sound event holders keep to it.
        if (banks->FindBank(name) != nullptr) {
            continue;
        }
        // Cuts the six characters of the prefix and adds the ending: "bank:/Music" becomes
        // "Music.bank".
        banks->banks.push_back(std::make_unique<BankCue>(name, bankPath.substr(BankPathPrefix.size()) + ".bank"));
    }
}

void SoundSerializer::LoadGlobalVariables(const std::string& project)
{
    const auto path = ProjectFile(project, "Global Vars.json");
    BankEngine* banks = Banks();
    Platform::JsonValue file;
    if (!path || banks == nullptr ||
        !ReadGuarded(file, *path,
                     {"KestrinEngine::SoundSerializer::LoadGlobalVariables", "globalData.loadFromFile(dirPath)",
                      SourceFile, 213})) {
        return;
    }
    MemberTypeReport types(path->generic_string());
    for (const auto& [name, value] : file.GetObject()) {
        types.Expect(name, value, Platform::JsonValue::Type::Double);
        // Updated in place, because parameters may point to this variable; replacing the object
        // would leave them dangling.
        if (GlobalVariable* known = banks->FindGlobalVariable(name)) {
            known->value = value.GetFloat();
            continue;
        }
        banks->globalVariables.push_back(std::make_unique<GlobalVariable>(GlobalVariable{name, value.GetFloat()}));
    }
}

void SoundSerializer::LoadSoundEvents(const std::string& project)
{
    const auto path = ProjectFile(project, "Sound Events.json");
    BankEngine* banks = Banks();
    Platform::JsonValue file;
    if (!path || banks == nullptr ||
        !ReadGuarded(file, *path,
                     {"KestrinEngine::SoundSerializer::LoadSoundEvents", "soundEventData.loadFromFile(dirPath)",
                      SourceFile, 190})) {
        return;
    }
    using Type = Platform::JsonValue::Type;
    MemberTypeReport types(path->generic_string());
    for (const auto& [key, entry] : file.GetObject()) {
        types.Expect(key, entry, Type::Object);
        // Built apart from the engine's list and without a name until "1Name" is read. Whether it
        // becomes a new event or only supplies holders is decided once the entry is complete.
        auto fresh = std::make_unique<SoundEvent>(std::string());
        SoundEvent* event = fresh.get();
        for (const auto& [field, value] : entry.GetObject()) {
            if (field == "1Name") {
                types.Expect(key + "/" + field, value, Type::String);
                event->eventName = value.GetString();
                continue;
            }
            if (field != "2Bank List") {
                continue;
            }
            types.Expect(key + "/" + field, value, Type::Object);
            for (const auto& [bankKey, holderEntry] : value.GetObject()) {
                // Names the place in the file for the type reports, for example "Door/2Bank
                // List/Effects".
                const std::string holderPath = key + "/" + field + "/" + bankKey;
                types.Expect(holderPath, holderEntry, Type::Object);
                // Stays -1 until "1Name" has found a loaded bank. The other two fields require 0
                // or more, so for an unknown bank they are ignored and the event gets no holder.
                int holderIndex = -1;
                BankCue* bank = nullptr;
                for (const auto& [holderField, holderValue] : holderEntry.GetObject()) {
                    if (holderField == "1Name" || holderField == "2EventName") {
                        types.Expect(holderPath + "/" + holderField, holderValue, Type::String);
                    } else if (holderField == "3Parameters") {
                        types.Expect(holderPath + "/" + holderField, holderValue, Type::Object);
                    }
                    if (holderField == "1Name") {
                        bank = banks->FindBank(holderValue.GetString());
                        if (bank != nullptr) {
                            event->AddCue(bank);
                            // Relies on AddCue appending: after the event's second bank the size
                            // is 2 and the index 1.
                            holderIndex = static_cast<int>(event->holders.size()) - 1;
                        }
                    } else if (holderField == "2EventName" && holderIndex >= 0) {
                        // The file stores the event's path, while the holder is set by position in
                        // the bank's list: a match on the third path gives 2. Storing text keeps
                        // the choice valid when the bank's events change order.
                        const auto& paths = bank->eventPaths;
                        const auto found = std::find(paths.begin(), paths.end(), holderValue.GetString());
                        if (found == paths.end()) {
                            LogMessage("Sound event " + event->eventName + ": the bank " + bank->GetName() +
                                           " has no event " + holderValue.GetString() + "; it plays its first event",
                                       Warning);
                            // Leaves only this field; the parameters of the holder are still read.
                            continue;
                        }
                        event->SetEventToUse(holderIndex, static_cast<int>(found - paths.begin()));
                    } else if (holderField == "3Parameters" && holderIndex >= 0) {
                        for (const auto& [parameterName, setting] : holderValue.GetObject()) {
                            const std::string settingPath = holderPath + "/" + holderField + "/" + parameterName;
                            types.Expect(settingPath, setting, Type::Object);
                            // Goes through the parameters the holder has now, so "2EventName"
                            // should have been applied before. A setting whose name matches none
                            // of them is dropped; nothing is added to the holder.
                            for (ParameterValue& parameter : *event->GetParameters(holderIndex)) {
                                if (parameterName != (parameter.values.name ? parameter.values.name : "")) {
                                    continue;
                                }
                                for (const auto& [settingKey, settingValue] : setting.GetObject()) {
                                    if (settingKey == "Default Value") {
                                        types.Expect(settingPath + "/" + settingKey, settingValue, Type::Double);
                                        parameter.values.defaultvalue = settingValue.GetFloat();
                                    } else if (settingKey == "Global Name") {
                                        types.Expect(settingPath + "/" + settingKey, settingValue, Type::String);
                                        // Three outcomes: the constant unlinks the parameter, a
                                        // known variable links it, and an unknown name leaves the
                                        // link as it was.
                                        if (settingValue.GetString() == NoVariableName) {
                                            parameter.globalValue = nullptr;
                                        } else if (GlobalVariable* variable =
                                                       banks->FindGlobalVariable(settingValue.GetString())) {
                                            parameter.globalValue = variable;
                                        }
                                    } else if (settingKey == "Uses Global") {
                                        types.Expect(settingPath + "/" + settingKey, settingValue, Type::Boolean);
                                        // Taken from the file as it stands, independently of
                                        // whether the name above led to a variable.
                                        parameter.usesGlobal = settingValue.GetBoolean();
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        // A sound event loaded before takes the file's holders; others may hold it by name or pointer.
        if (SoundEvent* known = banks->FindSoundEvent(event->eventName)) {
            // The known event object stays and only its holders are exchanged; the temporary one
            // is destroyed at the end of this pass. If two entries carry the same "1Name", the
            // later one's holders remain.
            known->holders = std::move(event->holders);
            continue;
        }
        banks->soundEvents.push_back(std::move(fresh));
    }
}

} // namespace KestrinEngine
