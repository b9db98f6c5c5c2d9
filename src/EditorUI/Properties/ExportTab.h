// Tab 4, "Export/Links". The export page edits what the game needs to start: the project name, the game
// title and the start level, beside the project's "Save" and "Load"; its "Cheats" button leads to the cheats
// page (CheatsCreator). The links page opens the project's web pages in four groups (help, team, reference,
// inspiration); each link button carries its address, an installation setting (Platform::LinkAddress), in
// its name. Each function is an ActivateFunction; the page switches rebuild the tab at the next frame.
#pragma once

namespace KestrinEngine {

struct EditorContext;

// The pages of exportPage_.
enum ExportTabPage : int {
    ExportPage = 0,
    LinksPage = 1,
    CheatsPage = 2,
};

// The groups of the links page (linksPage_).
enum LinksGroup : int {
    HelpLinks = 0,
    TeamLinks = 1,
    ReferenceLinks = 2,
    InspirationLinks = 3,
};

// The side bar's "*" and "-": the export page, or the links page on its team links.
void ShowExportPageCall(EditorContext& context);
void ShowLinksPageCall(EditorContext& context);

// "Export" and "Links" under the tab's title.
void ExportPageCall(EditorContext& context);
void LinksPageCall(EditorContext& context);
// The links page's four groups.
void HelpLinksCall(EditorContext& context);
void TeamLinksCall(EditorContext& context);
void ReferenceLinksCall(EditorContext& context);
void InspirationLinksCall(EditorContext& context);

} // namespace KestrinEngine
