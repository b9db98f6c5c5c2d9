// The parts of the object editor's value rows that are the same for every component type and kind.
#include "EditorUI/Properties/VariableRows.h"

#include "AudioEngine/SoundCue.h"
#include "EditorUI/EditorException.h"

namespace KestrinEngine::VariableRows {

EditorUI* MakeLabel(EditorEngine& editor, const VariableRowLayout& layout, const std::string& typeName,
                    const std::string& memberName, int row)
{
    EditorPropertiesWindow& window = *editor.propertiesWindow_;
    EditorText* label = window.Adopt(editor.CreateText(window.GetRenderer(), memberName, 10, VariableRowLayout::Y(row),
                                                       layout.Quarter(), EditorUI::RowHeight, EditorColours::White));
    label->group_ = typeName;
    label->row_ = row;
    return label;
}

void SelectMemberCue(EditorEngine& editor, EditorChooserButton& chooser, const SoundCue* member,
                     const std::vector<SoundCue*>& cues)
{
    if (member == nullptr) {
        chooser.SelectSoundCue(nullptr);
        return;
    }
    const std::string name = member->GetName();
    bool nullReported = false;
    bool matched = false;
    for (SoundCue* cue : cues) {
        if (cue == nullptr) {
            // A hole in the window's cue list is a fault of the editor, not of the level: it is reported like
            // every editor error (the report written and mailed), shown once per row, and the row is built
            // from the cues that are there.
            if (!nullReported) {
                const EditorException error("Null Access", "AddVariableSoundCueToPropertiesWindowList",
                                            "SoundCue was null");
                editor.PushMessage(EditorColours::Red, "Error: " + EditorException::ReportBody(
                                                                       error.Kind(), error.Function(), error.Detail()));
                nullReported = true;
            }
            continue;
        }
        if (cue->GetName() == name) {
            chooser.SelectSoundCue(cue);
            matched = true;
        }
    }
    // The chooser has no option for the hole, so its options after it stand one place earlier than their
    // cues in the list: the option shown is the one of the cue's name.
    if (nullReported && matched)
        chooser.SelectOption(false, name);
}

} // namespace KestrinEngine::VariableRows
