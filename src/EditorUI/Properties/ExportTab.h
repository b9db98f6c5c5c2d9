// Tab 4, "Export/Links": the project's names and start levels, or the links to the project's pages.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// The side bar's "*" and "-": the export page, or the links page.
void ShowExportPageCall(EditorEngine* editor);
void ShowLinksPageCall(EditorEngine* editor);

} // namespace KestrinEngine
