// What the back window's buttons and boxes do: the menus, the tool and play buttons, saving, the old
// project loader, the snap values, the component generators, complaints, links and the version-control
// scripts. Each is an ActivateFunction: it reads the activated widget's fields from the driver.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// The menus: each shows its row of the bar; "Nevermind" brings the normal bar back.
void FileMenuCall(EditorEngine* editor);
void HelpMenuCall(EditorEngine* editor);
void CreateMenuCall(EditorEngine* editor);
void TransformMenuCall(EditorEngine* editor);
void LogMenuCall(EditorEngine* editor);
void SvnMenuCall(EditorEngine* editor);
void NevermindCall(EditorEngine* editor);

// The game-view tool buttons.
void TranslationToolCall(EditorEngine* editor);
void RotationToolCall(EditorEngine* editor);
void ScaleToolCall(EditorEngine* editor);
// Starts the game on the level being edited as a second process (also F5).
void PlayGameCall(EditorEngine* editor);

// "Save": the project's dirty categories into Resources/Config/.
void SaveCall(EditorEngine* editor);
// "Load": the file dialog, then the obsolete project loader, which only says so; the bar closes its menu.
void LoadCall(EditorEngine* editor);
// The export page's "Project Name" box: while it has the focus, its text is the project's name.
void ProjectNameCall(EditorEngine* editor);

// The snap boxes: the text's leading number (0 for none) becomes the tools' snap value.
void TranslationSnapCall(EditorEngine* editor);
void RotationSnapCall(EditorEngine* editor);
void ScaleSnapCall(EditorEngine* editor);

// "Create CPP Component" and "Create Lua Component": the name in the box beside the button, asked for once
// more, then the generator's files.
void CreateCPPComponentCall(EditorEngine* editor);
void CreateLuaComponentCall(EditorEngine* editor);

// "Create Complaint" writes Complaint.txt and opens it for editing; "Send Complaint" mails it after asking.
void CreateComplaintCall(EditorEngine* editor);
void SendComplaintCall(EditorEngine* editor);

// Opens the activated widget's name, a web address, in the browser ("Log Issue", the link buttons).
void OpenLinkCall(EditorEngine* editor);

// "Push Changes" and "Pull Changes": the project's "SVN Commit.sh" and "SVN Pull.sh".
void PushChangesCall(EditorEngine* editor);
void PullChangesCall(EditorEngine* editor);

// The help page numbered by the activated id (7 to 11 the shortcuts, 12 the snapping) as purple lines.
void ShowHelpCall(EditorEngine* editor);

} // namespace KestrinEngine
