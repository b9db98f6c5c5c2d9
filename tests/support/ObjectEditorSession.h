// Test support: the real editor's "Properties" window showing an object editor laid out as the editor lays
// it out (side bar on rows 2 and 3, title on 4, the archetype buttons on 5, the name on 6, one section per
// component of the object from row 7 on, then "Add Lua Script" and "Add Component"), with component headers
// that toggle their value rows, so that the rows' builders and the section toggle run as a designer's click
// would run them. Widgets are looked up by what they show, never by their place in the list.
#pragma once

#include "EditorUI/EditorText.h"
#include "EditorUI/EditorTextInput.h"
#include "EditorUI/EditorWindow.h"
#include "EditorUI/Properties/ComponentVariableRows.h"
#include "EditorUI/Properties/VariableRows.h"
#include "Game/ComponentList.h"
#include "support/EditorWidgetSession.h"

#include <string>
#include <vector>

namespace KestrinTest {

class ObjectEditorSession : public EditorWidgetSession {
protected:
    // The properties window `width` pixels wide (the rows' layout width).
    void SetPropertiesWidth(int width);

    // The object editor of the selected object, shown from the next frame on and shown by one frame.
    void ShowObjectEditor();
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
        KestrinEngine::AddAllVariableRowsToPropertiesWindowList<C>(editor_, object, row, rows);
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
