// Test support: finding the widgets of an editor list the way a user sees them (by the text a label or button
// shows, by the name a box or chooser carries) and reading the message window's newest line.
#pragma once

#include "EditorUI/Widgets/EditorWindow.h"

#include <string>
#include <vector>

namespace KestrinEngine {
struct DriverContext;
class EditorEngine;
class EditorText;
} // namespace KestrinEngine

namespace KestrinTest {

// What the widget shows: a label's or button's text, a text box's text, a chooser's selected option.
std::string ShownText(const KestrinEngine::EditorUI& widget);
// The texts of the list's widgets from `first` on, in order.
std::vector<std::string> ShownTexts(const KestrinEngine::WidgetList& list, std::size_t first = 0);
// The first widget that shows `text` (after skipping `skip` such widgets), or null.
KestrinEngine::EditorUI* FindShowing(const KestrinEngine::WidgetList& list, const std::string& text,
                                     std::size_t skip = 0);
// The first widget of that kind and name, or null.
KestrinEngine::EditorUI* FindNamed(const KestrinEngine::WidgetList& list, int kind, const std::string& name);
// The message window's newest line, or null when it has none.
const KestrinEngine::EditorText* NewestLine(const KestrinEngine::DriverContext& context);

} // namespace KestrinTest
