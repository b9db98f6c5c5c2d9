// The sound panels of the properties window's Assets tab: the Banks panel lists the loaded banks and their
// events, the Variables panel makes global sound variables and sets their values, and the Events panel makes
// sound events and puts each together from banks (one event of each bank) and parameter settings. The panels
// are rebuilt from the bank engine's records at every refresh; every change marks "Sound" dirty, so that the
// next save writes the project's sound files.
//
// The builders append to the window's `importList_` from the row they are given and leave the counter on the
// row after their last widget. The widgets carry what their functions need: `name_` the variable's or sound
// event's name (or a fixed name: "Var Name", "Event Name", "Sound Event"), `id_` the holder index of a bank
// block, `group_` the holder index in decimal (bank chooser), the event index in decimal (event chooser) or
// the parameter's name (parameter widgets).
#pragma once

namespace KestrinEngine {

struct EditorContext;
class EditorPropertiesWindow;
class SoundEvent;
struct CueHolder;

void CreateImportBanks(EditorPropertiesWindow& window, int& row);
void CreateImportVars(EditorPropertiesWindow& window, int& row);
void CreateImportEvent(EditorPropertiesWindow& window, int& row);
// One bank block of the current sound event: holder `holderIndex` (null `holder` for an event without any).
void CreateImportEventSingleBank(EditorPropertiesWindow& window, int& row, int holderIndex, int indent, int width,
                                 SoundEvent& event, CueHolder* holder);

// The panels' widget functions.
void AddSoundVariableCall(EditorContext& context);
void SetSoundVariableValueCall(EditorContext& context);
void DeleteSoundVariableCall(EditorContext& context);
void AddSoundEventCall(EditorContext& context);
void SwitchCurrentSoundEventCall(EditorContext& context);
void DeleteSoundEventCall(EditorContext& context);
void PlaySoundEventCall(EditorContext& context);
void StopAllSoundEventsCall(EditorContext& context);
void SetSoundEventBankCall(EditorContext& context);
void RemoveSoundEventBankCall(EditorContext& context);
void SetBankEventCall(EditorContext& context);
void SetParameterSourceCall(EditorContext& context);
void SetParameterValueCall(EditorContext& context);
void AddSoundEventBankCall(EditorContext& context);

} // namespace KestrinEngine
