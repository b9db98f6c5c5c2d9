// What every widget function receives (ActivateFunction): the editor's services, the engine and the tools,
// each by what it is. The driver builds one context over the services it owns and installs it in the
// activation; nothing here is the driver itself.
#pragma once

#include "EditorUI/Widgets/EditorActivation.h"
#include "EditorUI/Widgets/EditorCommands.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorMessageLines.h"
#include "EditorUI/Widgets/EditorProjectState.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSaveMarks.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/EditorWindows.h"
#include "EditorUI/Widgets/WidgetFactory.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "EditorUI/Widgets/WidgetServices.h"
#include "Serialization/EditorLink.h"

namespace KestrinEngine {

class DriverEditingHost;
class EditorRenderWindowController;
class EditorUndoRedoStack;
class Engine;
class KitManager;
class LevelListManager;
class SerializationManager;

struct EditorContext {
    Engine* engine;
    SerializationManager* serialization;
    // The project's names and lists as the project files see them.
    EditorLink& link;
    EditorCommands& driver;
    WidgetServices& widgetServices;
    WidgetInput& input;
    EditorActivation& activation;
    EditorSelection& selection;
    EditorMessageLines& messages;
    EditorResourceManager& pictures;
    WidgetFactory& widgets;
    EditorWindows& windows;
    EditorFocus& focus;
    EditorSaveMarks& saves;
    EditorProjectState& project;
    // The tools, made after the windows; null until then.
    KitManager* kitManager = nullptr;
    EditorUndoRedoStack* undoRedo = nullptr;
    LevelListManager* levelLists = nullptr;
    DriverEditingHost* editingHost = nullptr;
    EditorRenderWindowController* renderController = nullptr;
};

} // namespace KestrinEngine
