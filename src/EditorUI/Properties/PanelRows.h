// PanelRows: places the widgets of one panel of the properties window in rows 25 pixels high, through the
// window's list builder (PropertiesListBuilder): every widget gets its row number and stands at
// y = 25 * row; labels are white. The asset and sound panels build their lists with it.
#pragma once

#include "EditorUI/Properties/PropertiesListBuilder.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "EditorUI/Widgets/EditorWindow.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class EditorButton;
class EditorChooserButton;
class EditorPropertiesWindow;
class EditorText;
class EditorTextInput;

class PanelRows {
public:
    PanelRows(EditorPropertiesWindow& window, WidgetList& list);

    // The window's width now, in pixels.
    int Width() const { return builder_.Width(); }

    EditorText* Label(const std::string& text, int x, int row, int w);
    // A panel's heading: its title half the width wide on `row`, a blank row, then one full-width row per
    // hint; `row` ends on the row after the last hint.
    void Heading(const std::string& title, std::initializer_list<const char*> hints, int& row);
    // A button 25 pixels high, or `h` when given; both option flags off unless `releaseOutside`.
    EditorButton* Button(const std::string& text, int x, int row, int w, ActivateFunction function,
                         bool releaseOutside = false, int h = EditorUI::RowHeight);
    // A chooser of plain options whose pick refreshes the window; `options` in order, white.
    EditorChooserButton* Chooser(const std::string& name, int x, int row, int w, ActivateFunction function,
                                 const std::vector<std::string>& options);
    // A one-slot text box named `name`: a number box refuses letters and every symbol but '-' and '.', a
    // free box refuses nothing.
    EditorTextInput* TextBox(const std::string& name, int x, int row, int w, bool number, ActivateFunction function);

private:
    PropertiesListBuilder builder_;
};

} // namespace KestrinEngine
