// The driver's part of the editor's context, the whole of the one context it builds: its own windows (the
// back window "Kestrin Editor", "Quick Bar" and the message window "Console Window") and what the tools see
// of the editor and the engine. Each pointer is null until the driver made what it points to, and again once
// the driver let it go.
#pragma once

#include "EditorUI/Properties/PropertiesContext.h"

namespace KestrinEngine {

class DriverEditingHost;
class EditorBackWindow;
class EditorMessageWindow;
class EditorQuickWindow;

struct DriverContext : PropertiesContext {
    using PropertiesContext::PropertiesContext;
    ~DriverContext() override;

    // The driver's context from the one a widget function receives; std::bad_cast when `context` is not the
    // driver's.
    static DriverContext& Of(EditorContext& context);
    static const DriverContext& Of(const EditorContext& context);

    EditorBackWindow* backWindow = nullptr;
    EditorQuickWindow* quickWindow = nullptr;
    EditorMessageWindow* messageWindow = nullptr;
    // Made with the tools, after the windows.
    DriverEditingHost* editingHost = nullptr;
};

} // namespace KestrinEngine
