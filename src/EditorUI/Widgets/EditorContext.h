// What every widget function receives (ActivateFunction): the services the widgets are given
// (WidgetServices, of which this is the whole), the engine, the project's link, the driver's commands, the
// factories, the windows and the tools, each by what it is. The driver builds one context over the services
// it owns, installs it in the activation and hands it to its widgets as their WidgetServices; nothing here is
// the driver itself.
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

struct EditorContext : WidgetServices {
    Engine* engine;
    // The project's names and lists as the project files see them.
    EditorLink& link;
    EditorCommands& driver;
    WidgetFactory& widgets;
    EditorWindows& windows;
    EditorProjectState& project;
    // The tools, made after the windows; null until then.
    KitManager* kitManager = nullptr;
    EditorUndoRedoStack* undoRedo = nullptr;
    LevelListManager* levelLists = nullptr;
    DriverEditingHost* editingHost = nullptr;
    EditorRenderWindowController* renderController = nullptr;
};

} // namespace KestrinEngine
