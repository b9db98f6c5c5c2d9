// The parts of the object editor's value rows that are the same for every component type and kind.
#include "EditorUI/Properties/VariableRows.h"

#include "AudioEngine/SoundCue.h"
#include "EditorUI/Widgets/EditorException.h"

namespace KestrinEngine::VariableRows {

EditorUI* MakeLabel(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                    const std::string& memberName, int row)
{
    EditorPropertiesWindow& window = *context.windows.Properties();
    EditorText* label =
        window.Adopt(context.widgets.CreateText(window.GetRenderer(), memberName, 10, VariableRowLayout::Y(row),
                                                layout.Quarter(), EditorUI::RowHeight, EditorColours::White));
    label->group_ = typeName;
    label->row_ = row;
    return label;
}

void AddImportArtButton(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                        std::unique_ptr<EditorUI> fileName, int& row, WidgetList& out)
{
    EditorPropertiesWindow& window = *context.windows.Properties();
    const std::string member(spriteTextureMember);
    // The file's name stands on the button's row without taking one of its own, so it comes before the
    // button, which ends the row when the list is laid out.
    fileName->SetPosition(layout.FileNameX(), VariableRowLayout::Y(row));
    fileName->SetSize(layout.FileNameWidth(), EditorUI::RowHeight);
    fileName->Resize(window.GetRenderer());
    fileName->group_ = typeName;
    fileName->SetName(member);
    fileName->row_ = row;
    out.push_back(window.Adopt(std::move(fileName)));
    EditorUI* button = window.Adopt(context.widgets.CreateButton(
        window.GetRenderer(), layout.BesideLabelX(), VariableRowLayout::Y(row), layout.ImportArtWidth(),
        EditorUI::RowHeight, ImportArtCall, false, false, "Import Art"));
    button->EditComponentMember(typeName, member);
    button->row_ = row;
    button->takesRow_ = true;
    out.push_back(button);
    ++row;
}

void SelectMemberCue(EditorContext& context, EditorChooserButton& chooser, const SoundCue* member,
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
                context.messages.Push(EditorColours::Red,
                                      "Error: " +
                                          EditorException::ReportBody(error.Kind(), error.Function(), error.Detail()));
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
