// What every widget function receives (ActivateFunction): the services the widgets are given
// (WidgetServices, of which this is the whole), the engine, the project's link, the driver's commands, the
// factories and the project's state: what the widget floor and those below it know. The floors above add
// their own parts in structs derived from this one (the tools, the windows), and the driver builds the one
// context, of the top floor's type, over the services it owns; it installs it in the activation and hands it
// to its widgets as their WidgetServices. A floor's code reaches its own part through its struct's `Of`,
// which refuses a context of another kind. Nothing here is the driver itself.
#pragma once

#include "EditorUI/Widgets/EditorActivation.h"
#include "EditorUI/Widgets/EditorCommands.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorMessageLines.h"
#include "EditorUI/Widgets/EditorProjectState.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSaveMarks.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/WidgetFactory.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "EditorUI/Widgets/WidgetServices.h"
#include "Serialization/EditorLink.h"

namespace KestrinEngine {

class Engine;
class SerializationManager;

struct EditorContext : WidgetServices {
    EditorContext(const WidgetServices& services, Engine* engine, EditorLink& link, EditorCommands& driver,
                  WidgetFactory& widgets, EditorProjectState& project);
    // Polymorphic, so that a floor's `Of` can tell whether the context it is handed is of its kind.
    virtual ~EditorContext();
    // There is one context, the driver's; a copy would be a slice of it.
    EditorContext(const EditorContext&) = delete;
    EditorContext& operator=(const EditorContext&) = delete;

    Engine* engine;
    // The project's names and lists as the project files see them.
    EditorLink& link;
    EditorCommands& driver;
    WidgetFactory& widgets;
    EditorProjectState& project;
};

} // namespace KestrinEngine
