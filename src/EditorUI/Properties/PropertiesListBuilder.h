// Builds the rows of one list of the properties window (a tab's page): each widget is made on the window's
// renderer, given its row number, adopted by the window and appended to the list, in the order the page
// shows them. Labels are white; buttons use the normal picture set and activate when released over
// themselves unless they are made to activate when released outside. PanelRows lays its panels out in rows
// with it.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"
#include "EditorUI/Widgets/EditorWindow.h"

#include <memory>
#include <string>

namespace KestrinEngine {

class EditorButton;
class EditorChooserButton;
struct EditorContext;
class EditorPropertiesWindow;
class EditorText;
class EditorTextInput;

class PropertiesListBuilder {
public:
    PropertiesListBuilder(EditorPropertiesWindow& window, WidgetList& list);

    // The window's size now, which the page is laid out in.
    int Width() const { return width_; }
    int Height() const { return height_; }
    EditorContext& Context() const { return context_; }
    EditorPropertiesWindow& Window() const { return window_; }

    EditorText* Label(const std::string& text, int x, int y, int w, int h, int row);
    EditorButton* Button(const std::string& text, ActivateFunction function, int x, int y, int w, int h, int row,
                         bool releaseOutside = false);
    // A one-slot text box named `name`, both filters off.
    EditorTextInput* TextBox(const std::string& name, int x, int y, int w, int h, int row);
    // A chooser without the sound-cue options.
    EditorChooserButton* Chooser(bool refreshOnSelect, int x, int y, int w, int h, int row);

private:
    template <class Widget>
    Widget* Append(std::unique_ptr<Widget> widget, int row);

    EditorPropertiesWindow& window_;
    EditorContext& context_;
    WidgetList& list_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace KestrinEngine
