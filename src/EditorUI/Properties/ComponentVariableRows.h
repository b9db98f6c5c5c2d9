// The value rows of a component section of the object editor: pressing a component's header opens or
// closes them. Opening puts the section's rows (VariableRows.h) right below its header and its "Delete
// Component" button; closing takes them out; every widget below moves down or up accordingly, and the
// re-laid list goes to the properties window.
#pragma once

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/VariableRows.h"
#include "EditorUI/Widgets/EditorWindow.h"
#include "Game/ComponentList.h"

#include <functional>
#include <string>

namespace KestrinEngine {

class EditorUI;

// The object editor `shown` laid out again from row 2 with the section whose header is grouped under
// `sectionName` flipped: the header and its "Delete Component" button (the section's widget of the same
// group on the header's row) keep one row; when the section opens, `addRows` appends its rows after them
// from the next row on; when it closes, the section's rows (its group's other widgets up to the next
// section header) are left out. Every other widget keeps its x and gets the row it now stands on; the side
// bar, the first widget that ends a row, covers rows 2 and 3. `rowCount` receives the row after the last.
// Without that header the list is only laid out again.
WidgetList ToggleSectionRows(const WidgetList& shown, const std::string& sectionName,
                             const std::function<void(int& row, WidgetList& rows)>& addRows, int& rowCount);

// The object editor as the window will show it next: the list handed over this frame, else the shown one.
// Toggles of one frame thus build on each other.
const WidgetList& NextPropertiesList(const EditorPropertiesWindow& window);

// Opens the selection's C section when it is closed, closes it when it is open; without a selection
// nothing changes. The new list is scrolled as the window is and shown from the next frame on.
template <typename C>
void ToggleComponentVariables(EditorContext& context)
{
    GameObject* object = context.selection.Get();
    if (object == nullptr)
        return;
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    const WidgetList current = NextPropertiesList(window);
    WidgetList rows = ToggleSectionRows(
        current, GetComponentTypeName<C>(),
        [&](int& row, WidgetList& out) { AddAllVariableRowsToPropertiesWindowList<C>(context, object, row, out); },
        window.rowCount_);
    window.ScrollUI(rows);
    window.SetPropertiesList(rows);
}

} // namespace KestrinEngine
