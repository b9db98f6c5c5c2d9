// Test support: the real editor's object editor (tab 0 of the "Properties" window) on objects of the level
// space. A test makes an object with the components it needs, opens its object editor as a selection does,
// and reads the list the window shows: its widgets by name, text or group, the section headers in order,
// the options of the choosers and the lines the message window got.
#pragma once

#include "Core/GameObject.h"
#include "EditorUI/EditorButton.h"
#include "EditorUI/EditorChooserButton.h"
#include "support/EditorWidgetSession.h"

#include <string>
#include <vector>

namespace KestrinTest {

class ObjectEditorSession : public EditorWidgetSession {
protected:
    // A new object of the level space with the components of the component list named (its Transform it
    // has anyway), made as the level reader makes them: no Awake.
    KestrinEngine::GameObject* MakeObject(const std::vector<std::string>& components,
                                          const std::string& name = "Edited");
    // Selects the object (its object editor is built) and runs the frame that shows it.
    void Open(KestrinEngine::GameObject* object);

    const KestrinEngine::WidgetList& Rows() const { return Properties().propertiesList_; }
    // The first widget of the shown list with that name, or null.
    KestrinEngine::EditorUI* Named(const std::string& name) const;
    // The first button of the shown list with that text (and group, when given), or null.
    KestrinEngine::EditorButton* ButtonWithText(const std::string& text, const std::string& group = "") const;
    KestrinEngine::EditorChooserButton* ComponentChooser() const;
    KestrinEngine::EditorChooserButton* ScriptChooser() const;
    // The texts of the section headers, in list order.
    std::vector<std::string> SectionHeaders() const;
    // The chooser's option texts, with their colours.
    static std::vector<std::string> Options(const KestrinEngine::EditorChooserButton& chooser);
    static std::vector<int> OptionColours(const KestrinEngine::EditorChooserButton& chooser);

    // "Add Component" with that type chosen (an empty text chooses nothing), then a frame.
    void AddThroughChooser(const std::string& type);
    // The "Delete Component" of the type's section, then a frame.
    void PressDelete(const std::string& type);

    // The message window's lines in the order they came, with their colours.
    std::vector<std::string> MessageLines(int colour) const;
    // Forgets that the level was changed.
    void ClearLevelDirty() const;
    bool LevelDirty() const;
};

} // namespace KestrinTest
