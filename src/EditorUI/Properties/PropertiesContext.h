// The properties floor's part of the editor's context: the "Properties" window, which its tabs and rows
// build into. The pointer is null until the driver made the window, and again once the driver closed it.
#pragma once

#include "EditorUI/Editing/EditingContext.h"

namespace KestrinEngine {

class EditorPropertiesWindow;

struct PropertiesContext : EditingContext {
    using EditingContext::EditingContext;
    ~PropertiesContext() override;

    // The properties part of the context a widget function receives (the editing part through its base);
    // std::bad_cast when `context` is not one built with it.
    static PropertiesContext& Of(EditorContext& context);
    static const PropertiesContext& Of(const EditorContext& context);

    EditorPropertiesWindow* propertiesWindow = nullptr;
};

} // namespace KestrinEngine
