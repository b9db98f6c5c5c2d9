// The re-layout of the object editor around one component section.
#include "EditorUI/Properties/ComponentVariableRows.h"

#include "EditorUI/Widgets/EditorUI.h"

namespace KestrinEngine {

namespace {

// Moves the widget to `row`, keeping its x (without the scroll offset, which SetPosition adds again).
void MoveToRow(EditorUI& widget, int row)
{
    widget.SetPosition(static_cast<int>(widget.Position().x - widget.offset_.x), row * EditorUI::RowHeight);
    widget.row_ = row;
}

// The section's "Delete Component" button: the widget after the header, before the next section header,
// that carries the header's group and shares its row; null when there is none.
EditorUI* FindSectionButton(const WidgetList& shown, std::size_t header)
{
    const EditorUI& head = *shown[header];
    for (std::size_t i = header + 1; i < shown.size(); ++i) {
        EditorUI* widget = shown[i];
        if (widget == nullptr)
            continue;
        if (widget->sectionHeader_)
            break;
        if (widget->group_ == head.group_ && widget->row_ == head.row_)
            return widget;
    }
    return nullptr;
}

} // namespace

const WidgetList& NextPropertiesList(const EditorPropertiesWindow& window)
{
    return window.rebuildProperties_ ? window.pendingPropertiesList_ : window.propertiesList_;
}

WidgetList ToggleSectionRows(const WidgetList& shown, const std::string& sectionName,
                             const std::function<void(int& row, WidgetList& rows)>& addRows, int& rowCount)
{
    WidgetList rows;
    int row = 2;
    bool sideBarDone = false;
    bool headerFound = false;
    bool inSection = false;
    const EditorUI* sectionButton = nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EditorUI* widget = shown[i];
        if (widget == nullptr)
            continue;
        if (!headerFound && widget->sectionHeader_ && widget->group_ == sectionName) {
            headerFound = true;
            inSection = true;
            EditorUI* button = FindSectionButton(shown, i);
            sectionButton = button;
            MoveToRow(*widget, row);
            rows.push_back(widget);
            if (button != nullptr) {
                MoveToRow(*button, row);
                rows.push_back(button);
            }
            ++row;
            const bool opening = !widget->expanded_;
            widget->expanded_ = opening;
            if (opening)
                addRows(row, rows);
            continue;
        }
        if (inSection) {
            if (widget->sectionHeader_) {
                inSection = false;
            } else if (widget == sectionButton || widget->group_ == sectionName) {
                // Placed with the header already, or one of the section's old rows: closing drops them, and
                // opening has just built them anew.
                continue;
            }
        }
        MoveToRow(*widget, row);
        rows.push_back(widget);
        if (widget->takesRow_) {
            ++row;
            if (!sideBarDone) {
                ++row;
                sideBarDone = true;
            }
        }
    }
    rowCount = row;
    return rows;
}

} // namespace KestrinEngine
