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

class EditorEngine;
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
void AddSoundVariableCall(EditorEngine* editor);
void SetSoundVariableValueCall(EditorEngine* editor);
void DeleteSoundVariableCall(EditorEngine* editor);
void AddSoundEventCall(EditorEngine* editor);
void SwitchCurrentSoundEventCall(EditorEngine* editor);
void DeleteSoundEventCall(EditorEngine* editor);
void PlaySoundEventCall(EditorEngine* editor);
void StopAllSoundEventsCall(EditorEngine* editor);
void SetSoundEventBankCall(EditorEngine* editor);
void RemoveSoundEventBankCall(EditorEngine* editor);
void SetBankEventCall(EditorEngine* editor);
void SetParameterSourceCall(EditorEngine* editor);
void SetParameterValueCall(EditorEngine* editor);
void AddSoundEventBankCall(EditorEngine* editor);

} // namespace KestrinEngine
