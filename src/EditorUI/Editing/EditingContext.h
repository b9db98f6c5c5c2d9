// The editing floor's part of the editor's context: the tools the driver makes after its windows (the kits,
// the undo stack, the level lists, the game view's tools) and the project's saver. Each pointer is null until
// the driver made what it points to, and again once the driver let it go.
#pragma once

#include "EditorUI/Widgets/EditorContext.h"

namespace KestrinEngine {

class EditorRenderWindowController;
class EditorUndoRedoStack;
class KitManager;
class LevelListManager;
class ProjectSaver;

struct EditingContext : EditorContext {
    using EditorContext::EditorContext;
    ~EditingContext() override;

    // The editing part of the context a widget function receives; std::bad_cast when `context` is not one
    // built with it.
    static EditingContext& Of(EditorContext& context);
    static const EditingContext& Of(const EditorContext& context);

    KitManager* kitManager = nullptr;
    EditorUndoRedoStack* undoRedo = nullptr;
    LevelListManager* levelLists = nullptr;
    EditorRenderWindowController* renderController = nullptr;
    // Writes the project and its backups; made with the windows.
    ProjectSaver* saver = nullptr;
};

} // namespace KestrinEngine
