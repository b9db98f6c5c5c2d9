// What the back window's buttons and boxes do: the menus, the tool and play buttons, saving, the old
// project loader, the snap values, the component generators, complaints, links and the version-control
// scripts. Each is an ActivateFunction: it reads the activated widget's fields from the driver.
#pragma once

namespace KestrinEngine {

struct EditorContext;

// The menus: each shows its row of the bar; "Nevermind" brings the normal bar back.
void FileMenuCall(EditorContext& context);
void HelpMenuCall(EditorContext& context);
void CreateMenuCall(EditorContext& context);
void TransformMenuCall(EditorContext& context);
void LogMenuCall(EditorContext& context);
void SvnMenuCall(EditorContext& context);
void NevermindCall(EditorContext& context);

// The game-view tool buttons.
void TranslationToolCall(EditorContext& context);
void RotationToolCall(EditorContext& context);
void ScaleToolCall(EditorContext& context);
// Starts the game on the level being edited as a second process (also F5).
void PlayGameCall(EditorContext& context);

// "Save": the project's dirty categories into Resources/Config/.
void SaveCall(EditorContext& context);
// "Load": the file dialog, then the obsolete project loader, which only says so; the bar closes its menu.
void LoadCall(EditorContext& context);
// The export page's "Project Name" box: while it has the focus, its text is the project's name.
void ProjectNameCall(EditorContext& context);

// The snap boxes: the text's leading number (0 for none) becomes the tools' snap value.
void TranslationSnapCall(EditorContext& context);
void RotationSnapCall(EditorContext& context);
void ScaleSnapCall(EditorContext& context);

// "Create CPP Component" and "Create Lua Component": the name in the box beside the button, asked for once
// more, then the generator's files.
void CreateCPPComponentCall(EditorContext& context);
void CreateLuaComponentCall(EditorContext& context);

// "Create Complaint" writes Complaint.txt and opens it for editing; "Send Complaint" mails it after asking.
void CreateComplaintCall(EditorContext& context);
void SendComplaintCall(EditorContext& context);

// Opens the activated widget's name, a web address, in the browser ("Log Issue", the link buttons).
void OpenLinkCall(EditorContext& context);

// "Push Changes" and "Pull Changes": the project's "SVN Commit.sh" and "SVN Pull.sh".
void PushChangesCall(EditorContext& context);
void PullChangesCall(EditorContext& context);

// The help page numbered by the activated id (7 to 11 the shortcuts, 12 the snapping) as purple lines.
void ShowHelpCall(EditorContext& context);

} // namespace KestrinEngine
