// Test support: the real editor's object editor (tab 0 of the "Properties" window) on objects of the level
// space. A test makes an object with the components it needs, opens its object editor as a selection does,
// opens and closes its sections or builds a component's value rows on their own, and reads the list the
// window shows: its widgets by name, text or group, never by their place in the list; the section headers in
// order, the options of the choosers and the lines the message window got.
#pragma once

#include "Core/GameObject.h"
#include "EditorUI/Properties/ComponentVariableRows.h"
#include "EditorUI/Properties/VariableRows.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "EditorUI/Widgets/EditorWindow.h"
#include "Game/ComponentList.h"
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

    // The properties window `width` pixels wide (the rows' layout width).
    void SetPropertiesWidth(int width);

    // The list the window shows now, and the one it shows after the next frame (the pending one once a
    // toggle has handed one over).
    const KestrinEngine::WidgetList& Shown() const { return Properties().propertiesList_; }
    const KestrinEngine::WidgetList& Next() const;

    // C's section header (toggled by a press), in the list the window shows next.
    template <typename C>
    KestrinEngine::EditorUI* Header() const
    {
        return Find([](const KestrinEngine::EditorUI& w) {
            return w.sectionHeader_ && w.group_ == KestrinEngine::ComponentTypeName<C>::value;
        });
    }
    // The row label showing `text`, and the value widget of member `member` of the type `group`.
    KestrinEngine::EditorText* Label(const std::string& group, const std::string& text) const;
    KestrinEngine::EditorUI* Value(const std::string& group, const std::string& member) const;
    KestrinEngine::EditorTextInput* Box(const std::string& group, const std::string& member) const;

    // The rows of C's members as its section shows them, built from row `row` on into a new list.
    template <typename C>
    KestrinEngine::WidgetList RowsOf(KestrinEngine::GameObject* object, int row = 8) const
    {
        KestrinEngine::WidgetList rows;
        KestrinEngine::AddAllVariableRowsToPropertiesWindowList<C>(editor_->Context(), object, row, rows);
        return rows;
    }
    // The labels' texts of a list of rows, in order.
    static std::vector<std::string> LabelTexts(const KestrinEngine::WidgetList& rows);

    // Every shown widget with its row, y and x, for comparing layouts.
    struct Placement {
        const KestrinEngine::EditorUI* widget;
        int row;
        float x;
        float y;
        bool operator==(const Placement&) const = default;
    };
    std::vector<Placement> Placements(const KestrinEngine::WidgetList& list) const;

private:
    template <typename Predicate>
    KestrinEngine::EditorUI* Find(Predicate matches) const
    {
        for (KestrinEngine::EditorUI* widget : Next())
            if (widget && matches(*widget))
                return widget;
        return nullptr;
    }
};

} // namespace KestrinTest
