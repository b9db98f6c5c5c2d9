// What a widget is given by the window that makes it: the mouse and keys it reads, the picture and font
// cache, the activation it reports to, the keyboard focus, the selection and the save marks its edits write
// (text boxes commit into the selected object), the message lines, and what its window offers choosers. The
// driver owns the services and hands them out as the base of its one context (EditorContext); a widget holds
// this, never the driver nor the rest of the context.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KestrinEngine {

class ChooserHost;
class EditorActivation;
class EditorFocus;
class EditorMessageLines;
class EditorResourceManager;
class EditorSaveMarks;
class EditorSelection;
class GameObject;
class SerializationManager;
class WidgetInput;

struct WidgetServices {
    WidgetInput& input;
    EditorResourceManager& pictures;
    EditorActivation& activation;
    EditorFocus& focus;
    EditorSelection& selection;
    EditorSaveMarks& saves;
    EditorMessageLines& messages;
    SerializationManager* serialization = nullptr;
    // Installed once the properties window exists.
    ChooserHost* choosers = nullptr;
    // Renames an object the way the object editor's name box does, at each edit of the box; installed by the
    // driver. An archetype's prototype names its file: it takes the name only when the user ends it (Return,
    // Tab: nameEnded) or leaves the box.
    std::function<void(GameObject&, const std::string&)> renameObject{};
    std::function<void()> nameEnded{};
};

} // namespace KestrinEngine
