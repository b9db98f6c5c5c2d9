// The back window's functions.
#include "EditorUI/EditorBackWindowCalls.h"

#include "Core/ErrorReport.h"
#include "Core/GameObject.h"
#include "Core/ReplaceQuestion.h"
#include "EditorUI/ComponentGenerator.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/FileDialog.h"
#include "Platform/OS/GameLauncher.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/ProjectScript.h"
#include "Platform/OS/TextEditor.h"
#include "Platform/OS/WebLink.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace KestrinEngine {

namespace {

constexpr const char* ComplaintFile = "Complaint.txt";

void ShowMenu(EditorEngine* editor, int menu)
{
    editor->backWindow_->menuState_ = menu;
}

void SelectTool(EditorEngine* editor, int tool)
{
    editor->renderController_->SetTool(tool);
}

// The name typed into the box `boxName` of the back window's shown row: the last text box of that name.
std::string GeneratorName(EditorEngine* editor, const char* boxName, const char* function)
{
    std::string name;
    for (EditorUI* widget : editor->backWindow_->GetCurrentList()) {
        if (widget == nullptr)
            throw EditorException("Null Access", function, "UI was null");
        if (widget->Type() == EditorUI::TextInputKind && widget->GetName() == boxName)
            name = static_cast<EditorTextInput*>(widget)->GetText();
    }
    return name;
}

struct Generator {
    const char* boxName;
    const char* function;
    const char* question;
    const char* title;
    const char* ending;
    GeneratorResult (*generate)(const std::string& name);
};

void Generate(EditorEngine* editor, const Generator& generator)
{
    const std::string name = GeneratorName(editor, generator.boxName, generator.function);
    if (name.empty()) {
        editor->PushMessage(EditorColours::Red, "Cannot create component with empty name!");
        return;
    }
    // The name becomes file names and a C++ or Lua name.
    if (!ComponentGenerator::IsValidName(name)) {
        editor->PushMessage(EditorColours::Red, "Error: \"" + name +
                                                    "\" is no component name: use at most 64 letters, digits and "
                                                    "underscores, not starting with a digit.");
        return;
    }
    const int answer = Platform::ShowMessageBox(Platform::MessageBoxKind::Information, generator.title,
                                                generator.question, {"Yes", "No", "Cancel"}, 2);
    if (answer != 0)
        return;
    switch (generator.generate(name)) {
    case GeneratorResult::Created:
        editor->PushMessage(EditorColours::Green, "Created " + name + generator.ending);
        return;
    case GeneratorResult::Kept:
        editor->PushMessage(EditorColours::White, "Kept the existing files of " + name + ": nothing was created.");
        return;
    case GeneratorResult::Failed:
        editor->PushMessage(EditorColours::Red, "Error: " + name + " was not created.");
        return;
    }
}

void SetSnap(EditorEngine* editor, int EditorRenderWindowController::*snap)
{
    editor->renderController_.get()->*snap = std::atoi(editor->GetActivatedText().c_str());
}

void RunScript(EditorEngine* editor, const std::string& script)
{
    switch (Platform::RunProjectScript(script)) {
    case Platform::ProjectScriptResult::Started: return;
    case Platform::ProjectScriptResult::Missing:
        editor->PushMessage(EditorColours::Red, "Error: There is no executable " + script + " in the project folder.");
        return;
    case Platform::ProjectScriptResult::NotStarted:
        editor->PushMessage(EditorColours::Red, "Error: " + script + " could not be started.");
        return;
    }
}

// The help pages: the title, then the lines in reading order.
struct HelpPage {
    const char* title;
    std::vector<const char*> lines;
};

const HelpPage* FindHelpPage(int id)
{
    static const HelpPage pages[] = {
        {"&&& Shortcuts 1 &&&", {"Q or 1 = Translation Tool"}},
        {"&&& Shortcuts 2 &&&",
         {"S = Snap translation, rotation and scale to snap values (Click Transform at top)", "T = Set rotation to 0",
          "F = Focus camera on currently selected object"}},
        {"&&& Shortcuts 3 &&&",
         {"D = Duplicate selected object", "Ctrl + Y = Redo what Ctrl + Z undid",
          "Ctrl + Z = Undo a drag in the game view, S, a deletion or a dropped file",
          "(arrows, T and typed values are not undone)"}},
        {"&&& Shortcuts 4 &&&",
         {"Backspace/Delete = Delete selected object", "Arrows = Move selected object by 10",
          "Ctrl + Arrows = Scale selected object by 10", "Alt + Up/Down = Move selected object nearer/further"}},
        {"&&& Shortcuts 5 &&&", {"Ctrl + S = Save project"}},
        {"&&& Snapping &&&",
         {"If you select an object and hit S, it will snap that object to the closest",
          "value that is defined here. For example, if the Scale Snap is 32 and the Scale.x",
          "is 67, the Scale.x will be 64 (snap down).", ""}},
    };
    constexpr int FirstPage = 7;
    const int index = id - FirstPage;
    return index >= 0 && index < static_cast<int>(std::size(pages)) ? &pages[index] : nullptr;
}

} // namespace

void FileMenuCall(EditorEngine* editor)
{
    ShowMenu(editor, 1);
}

void HelpMenuCall(EditorEngine* editor)
{
    ShowMenu(editor, 2);
}

void CreateMenuCall(EditorEngine* editor)
{
    ShowMenu(editor, 3);
}

void TransformMenuCall(EditorEngine* editor)
{
    ShowMenu(editor, 4);
}

void LogMenuCall(EditorEngine* editor)
{
    ShowMenu(editor, 5);
}

void SvnMenuCall(EditorEngine* editor)
{
    ShowMenu(editor, 6);
}

void NevermindCall(EditorEngine* editor)
{
    ShowMenu(editor, 0);
}

void TranslationToolCall(EditorEngine* editor)
{
    SelectTool(editor, EditorRenderWindowController::EDITOR_TOOL_TRANSLATION);
}

void RotationToolCall(EditorEngine* editor)
{
    SelectTool(editor, EditorRenderWindowController::EDITOR_TOOL_ROTATION);
}

void ScaleToolCall(EditorEngine* editor)
{
    SelectTool(editor, EditorRenderWindowController::EDITOR_TOOL_SCALE);
}

void PlayGameCall(EditorEngine* editor)
{
    const std::string level = editor->GetEngine()->GetSpace()->GetName();
    if (!Platform::LaunchGame(level))
        editor->PushMessage(EditorColours::Red, "Error: The game could not be started.");
}

void SaveCall(EditorEngine* editor)
{
    editor->SaveProject("", EditorEngine::EditorProject);
}

void LoadCall(EditorEngine* editor)
{
    if (const auto chosen = Platform::ChooseFileToOpen("Load")) {
        editor->PushMessage(EditorColours::White, *chosen);
        editor->LoadProject(*chosen);
    }
    ShowMenu(editor, 0);
}

void ProjectNameCall(EditorEngine* editor)
{
    const EditorTextInput* focused = editor->focusedTextInput_.Get();
    if (focused == nullptr || focused->GetName() != "Project Name")
        return;
    std::string& name = editor->propertiesWindow_->projectName_;
    const std::string typed = editor->GetActivatedText();
    if (name == typed)
        return;
    name = typed;
    // The name is saved in the project file.
    if (SerializationManager* serializers = editor->GetSerializationManager())
        serializers->MarkDirty(SerializerNames::Project);
}

void TranslationSnapCall(EditorEngine* editor)
{
    SetSnap(editor, &EditorRenderWindowController::translationSnap_);
}

void RotationSnapCall(EditorEngine* editor)
{
    SetSnap(editor, &EditorRenderWindowController::rotationSnap_);
}

void ScaleSnapCall(EditorEngine* editor)
{
    SetSnap(editor, &EditorRenderWindowController::scaleSnap_);
}

void CreateCPPComponentCall(EditorEngine* editor)
{
    Generate(editor,
             {"Cpp", "CreateCPPComponentCall",
              "This feature is for the creation of engine files.\nIt requires a full recompilation of the "
              "editor to work. \nIt will also shatter if you are not connected to Visual Studio.\nDo you "
              "still want to create these files?",
              "Engine Feature Only", " Component. You must add this to the project yourself.", GenerateComponentFiles});
}

void CreateLuaComponentCall(EditorEngine* editor)
{
    Generate(editor,
             {"Lua", "CreateLuaComponentCall", "Are you sure you want to create this file?", "Create Lua Component",
              " Component. Automatically added to editor.", GenerateLuaComponentScript});
}

void CreateComplaintCall(EditorEngine* editor)
{
    // A complaint drafted before stays unless the user lets a new one replace it; kept, it is opened again.
    std::error_code ignored;
    if (std::filesystem::exists(ComplaintFile, ignored) && !AskToReplace({ComplaintFile})) {
        editor->PushMessage(EditorColours::White, std::string("Kept the drafted complaint in ") + ComplaintFile + ".");
        editor->complaintPending_ = true;
        Platform::OpenForEditing(ComplaintFile);
        return;
    }
    const std::string subject = "Complaint " + editor->GetUserName() + " " + editor->GetTimeStamp();
    if (!ErrorReport::Write(ComplaintFile, subject,
                            "Type your complaint here.\nSave it, then click send complaint in the editor.")) {
        editor->PushMessage(EditorColours::Red, std::string("Error: ") + ComplaintFile + " could not be written.");
        return;
    }
    editor->complaintPending_ = true;
    Platform::OpenForEditing(ComplaintFile);
}

void SendComplaintCall(EditorEngine* editor)
{
    using Platform::MessageBoxKind;
    if (!editor->complaintPending_) {
        Platform::ShowMessageBox(MessageBoxKind::Information, "No complaint created",
                                 "The current complaint is empty. Create the complaint first.", {"Yes", "No"}, 1);
        return;
    }
    if (Platform::ShowMessageBox(MessageBoxKind::Information, "Confirmation of Email Send",
                                 "Are you sure you want to email this complaint?", {"Yes", "No"}, 1) != 0)
        return;
    // Without mail settings nothing is sent: the complaint stays for a later try.
    if (!SendErrorMail(ComplaintFile)) {
        editor->PushMessage(EditorColours::Red, "Error: The complaint was not sent; see the mail settings.");
        return;
    }
    editor->complaintPending_ = false;
    editor->PushMessage(EditorColours::Green, "Complaint sent.");
}

void OpenLinkCall(EditorEngine* editor)
{
    const std::string address = editor->GetActivatedName();
    if (address.empty()) {
        editor->PushMessage(EditorColours::Red, "Error: No address is set for this link (see links.conf).");
        return;
    }
    switch (Platform::OpenWebLink(address)) {
    case Platform::OpenLinkResult::Opened: return;
    case Platform::OpenLinkResult::NotAWebAddress:
        editor->PushMessage(EditorColours::Red, "Error: Only http:// and https:// links are opened, not " + address);
        return;
    case Platform::OpenLinkResult::NotStarted:
        editor->PushMessage(EditorColours::Red, "Error: The link could not be opened: " + address);
        return;
    }
}

void PushChangesCall(EditorEngine* editor)
{
    RunScript(editor, "SVN Commit.sh");
}

void PullChangesCall(EditorEngine* editor)
{
    RunScript(editor, "SVN Pull.sh");
}

void ShowHelpCall(EditorEngine* editor)
{
    const HelpPage* page = FindHelpPage(editor->activatedId_);
    if (page == nullptr)
        return;
    // The newest line is shown on top: the separator first, the lines from the last, the title last.
    editor->PushMessage(EditorColours::Purple, std::string(80, '-'));
    for (auto line = page->lines.rbegin(); line != page->lines.rend(); ++line)
        editor->PushMessage(EditorColours::Purple, *line);
    editor->PushMessage(EditorColours::Purple, page->title);
}

} // namespace KestrinEngine
