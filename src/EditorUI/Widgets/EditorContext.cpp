// The widget floor's part of the editor's context.
#include "EditorUI/Widgets/EditorContext.h"

namespace KestrinEngine {

EditorContext::EditorContext(const WidgetServices& services, Engine* engine, EditorLink& link, EditorCommands& driver,
                             WidgetFactory& widgets, EditorProjectState& project)
    : WidgetServices(services)
    , engine(engine)
    , link(link)
    , driver(driver)
    , widgets(widgets)
    , project(project)
{
}

EditorContext::~EditorContext() = default;

} // namespace KestrinEngine
