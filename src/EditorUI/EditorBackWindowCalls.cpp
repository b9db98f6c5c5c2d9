// The back window's functions.
#include "EditorUI/EditorBackWindowCalls.h"

#include "Core/ErrorReport.h"
#include "Core/GameObject.h"
#include "Core/ReplaceQuestion.h"
#include "EditorUI/ComponentGenerator.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/FileDialog.h"
#include "Platform/OS/GameLauncher.h"
#include "Platform/OS/JoinText.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/TextEditor.h"
#include "Platform/OS/WebLink.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace KestrinEngine {

namespace {

constexpr const char* ComplaintFile = "Complaint.txt";

void ShowMenu(EditorContext& context, int menu)
{
    DriverContext::Of(context).backWindow->menuState_ = menu;
}

void SelectTool(EditorContext& context, int tool)
{
    DriverContext::Of(context).renderController->SetTool(tool);
}

// The name typed into the box `boxName` of the back window's shown row: the last text box of that name.
std::string GeneratorName(EditorContext& context, const char* boxName, const char* function)
{
    std::string name;
    for (EditorUI* widget : DriverContext::Of(context).backWindow->GetCurrentList()) {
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

void Generate(EditorContext& context, const Generator& generator)
{
    const std::string name = GeneratorName(context, generator.boxName, generator.function);
    if (name.empty()) {
        context.messages.Push(EditorColours::Red, "Cannot create component with empty name!");
        return;
    }
    // The name becomes file names and a C++ or Lua name.
    if (!ComponentGenerator::IsValidName(name)) {
        context.messages.Push(EditorColours::Red, "Error: \"" + name +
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
        context.messages.Push(EditorColours::Green, "Created " + name + generator.ending);
        return;
    case GeneratorResult::Kept:
        context.messages.Push(EditorColours::White, "Kept the existing files of " + name + ": nothing was created.");
        return;
    case GeneratorResult::Failed:
        context.messages.Push(EditorColours::Red, "Error: " + name + " was not created.");
        return;
    }
}

void SetSnap(EditorContext& context, int EditorRenderWindowController::*snap)
{
    // The leading whole number, as atoi reads it, kept within an int: a longer number of digits is the
    // largest step there is, not whatever atoi's overflow would give.
    const long step = std::strtol(context.activation.GetText().c_str(), nullptr, 10);
    DriverContext::Of(context).renderController->*snap = static_cast<int>(std::clamp(
        step, static_cast<long>(std::numeric_limits<int>::min()), static_cast<long>(std::numeric_limits<int>::max())));
}

constexpr const char* CommitScript = "SVN Commit.sh";
constexpr const char* PullScript = "SVN Pull.sh";

// The save categories with edits that no save has written yet, in the order of a save.
std::vector<std::string> UnsavedCategories(const EditorContext& context)
{
    std::vector<std::string> unsaved;
    for (const char* category : SerializerNames::All)
        if (context.saves.IsDirty(category))
            unsaved.emplace_back(category);
    return unsaved;
}

// What a version-control button says when edits are not saved yet.
struct UnsavedEditsQuestion {
    const char* done; // "pushed": what "Nothing was ..." says did not happen
    const char* why; // how the script meets the unsaved edits, before their names
    const char* ask; // the question after the names
    const char* goingOn; // the warning of No, before the names
    const char* goingOnAfter; // and after them
};

// A push sends what the project's files hold.
constexpr UnsavedEditsQuestion PushQuestion{
    "pushed", "These edits are not saved, so a push leaves them out: ", ".\nSave them before pushing?",
    "Warning: Pushing without the unsaved edits of ", "."};
// A pull changes the project's files under the editor, and a later save of the unsaved edits would write over
// what it brought in their categories.
constexpr UnsavedEditsQuestion PullQuestion{
    "pulled",
    "These edits are not saved, and a pull changes the project's files under them: ", ".\nSave them before pulling?",
    "Warning: Pulling with the unsaved edits of ", ": saving them afterwards writes over what the pull brings."};

// With edits not saved yet the user chooses first whether they are saved (Yes), the script runs without them
// (No) or it does not run (Cancel, the default). False when the script is not to run.
bool ReadyToRun(EditorContext& context, const UnsavedEditsQuestion& question)
{
    const std::vector<std::string> unsaved = UnsavedCategories(context);
    if (unsaved.empty())
        return true;
    const std::string names = Platform::JoinText(unsaved, ", ");
    const std::string done = question.done;
    const int answer = Platform::ShowMessageBox(Platform::MessageBoxKind::Warning, "Unsaved Edits",
                                                question.why + names + question.ask, {"Yes", "No", "Cancel"}, 2,
                                                DriverContext::Of(context).backWindow->GetWindow());
    switch (answer) {
    case 0:
        if (context.driver.SaveProject("", EditorCommands::EditorProject))
            return true;
        context.messages.Push(EditorColours::Red, "Error: The project was not saved, so nothing was " + done + ".");
        return false;
    case 1: context.messages.Push(EditorColours::Yellow, question.goingOn + names + question.goingOnAfter); return true;
    case Platform::NotShown:
        context.messages.Push(EditorColours::Red,
                              "Error: Nothing was " + done + ": the edits of " + names + " are not saved. Save first.");
        return false;
    default: context.messages.Push(EditorColours::White, "Nothing was " + done + "."); return false;
    }
}

// Starts the script once the user has chosen what becomes of unsaved edits. A script still running is not
// asked about again: Start only says that it runs.
void RunVersionControlScript(EditorContext& context, const char* script, const UnsavedEditsQuestion& question)
{
    ProjectScriptRuns& scripts = DriverContext::Of(context).backWindow->Scripts();
    if (scripts.IsRunning(script) || ReadyToRun(context, question))
        scripts.Start(script);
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

void FileMenuCall(EditorContext& context)
{
    ShowMenu(context, 1);
}

void HelpMenuCall(EditorContext& context)
{
    ShowMenu(context, 2);
}

void CreateMenuCall(EditorContext& context)
{
    ShowMenu(context, 3);
}

void TransformMenuCall(EditorContext& context)
{
    ShowMenu(context, 4);
}

void LogMenuCall(EditorContext& context)
{
    ShowMenu(context, 5);
}

void SvnMenuCall(EditorContext& context)
{
    ShowMenu(context, 6);
}

void NevermindCall(EditorContext& context)
{
    ShowMenu(context, 0);
}

void TranslationToolCall(EditorContext& context)
{
    SelectTool(context, EditorRenderWindowController::EDITOR_TOOL_TRANSLATION);
}

void RotationToolCall(EditorContext& context)
{
    SelectTool(context, EditorRenderWindowController::EDITOR_TOOL_ROTATION);
}

void ScaleToolCall(EditorContext& context)
{
    SelectTool(context, EditorRenderWindowController::EDITOR_TOOL_SCALE);
}

void PlayGameCall(EditorContext& context)
{
    const std::string level = context.engine->GetSpace()->GetName();
    if (!Platform::LaunchGame(level))
        context.messages.Push(EditorColours::Red, "Error: The game could not be started.");
}

void SaveCall(EditorContext& context)
{
    context.driver.SaveProject("", EditorCommands::EditorProject);
}

void LoadCall(EditorContext& context)
{
    if (const auto chosen = Platform::ChooseFileToOpen("Load")) {
        context.messages.Push(EditorColours::White, *chosen);
        context.driver.LoadProject(*chosen);
    }
    ShowMenu(context, 0);
}

void ProjectNameCall(EditorContext& context)
{
    const EditorTextInput* focused = context.focus.Get();
    if (focused == nullptr || focused->GetName() != "Project Name")
        return;
    std::string& name = DriverContext::Of(context).propertiesWindow->projectName_;
    const std::string typed = context.activation.GetText();
    if (name == typed)
        return;
    name = typed;
    // The name is saved in the project file.
    context.saves.MarkDirty(SerializerNames::Project);
}

void TranslationSnapCall(EditorContext& context)
{
    SetSnap(context, &EditorRenderWindowController::translationSnap_);
}

void RotationSnapCall(EditorContext& context)
{
    SetSnap(context, &EditorRenderWindowController::rotationSnap_);
}

void ScaleSnapCall(EditorContext& context)
{
    SetSnap(context, &EditorRenderWindowController::scaleSnap_);
}

void CreateCPPComponentCall(EditorContext& context)
{
    Generate(context,
             {"Cpp", "CreateCPPComponentCall",
              "This feature is for the creation of engine files.\nIt requires a full recompilation of the "
              "editor to work. \nIt will also shatter if you are not connected to Visual Studio.\nDo you "
              "still want to create these files?",
              "Engine Feature Only", " Component. You must add this to the project yourself.", GenerateComponentFiles});
}

void CreateLuaComponentCall(EditorContext& context)
{
    Generate(context,
             {"Lua", "CreateLuaComponentCall", "Are you sure you want to create this file?", "Create Lua Component",
              " Component. Automatically added to editor.", GenerateLuaComponentScript});
}

void CreateComplaintCall(EditorContext& context)
{
    // A complaint drafted before stays unless the user lets a new one replace it; kept, it is opened again.
    std::error_code ignored;
    if (std::filesystem::exists(ComplaintFile, ignored) && !AskToReplace({ComplaintFile})) {
        context.messages.Push(EditorColours::White,
                              std::string("Kept the drafted complaint in ") + ComplaintFile + ".");
        context.project.SetComplaintPending(true);
        Platform::OpenForEditing(ComplaintFile);
        return;
    }
    const std::string subject = "Complaint " + context.project.GetUserName() + " " + context.driver.GetTimeStamp();
    if (!ErrorReport::Write(ComplaintFile, subject,
                            "Type your complaint here.\nSave it, then click send complaint in the editor.")) {
        context.messages.Push(EditorColours::Red, std::string("Error: ") + ComplaintFile + " could not be written.");
        return;
    }
    context.project.SetComplaintPending(true);
    Platform::OpenForEditing(ComplaintFile);
}

void SendComplaintCall(EditorContext& context)
{
    using Platform::MessageBoxKind;
    if (!context.project.ComplaintPending()) {
        Platform::ShowMessageBox(MessageBoxKind::Information, "No complaint created",
                                 "The current complaint is empty. Create the complaint first.", {"Yes", "No"}, 1);
        return;
    }
    if (Platform::ShowMessageBox(MessageBoxKind::Information, "Confirmation of Email Send",
                                 "Are you sure you want to email this complaint?", {"Yes", "No"}, 1) != 0)
        return;
    // Without mail settings nothing is sent: the complaint stays for a later try.
    if (!SendErrorMail(ComplaintFile)) {
        context.messages.Push(EditorColours::Red, "Error: The complaint was not sent; see the mail settings.");
        return;
    }
    context.project.SetComplaintPending(false);
    context.messages.Push(EditorColours::Green, "Complaint sent.");
}

void OpenLinkCall(EditorContext& context)
{
    const std::string address = context.activation.GetName();
    if (address.empty()) {
        context.messages.Push(EditorColours::Red, "Error: No address is set for this link (see links.conf).");
        return;
    }
    switch (Platform::OpenWebLink(address)) {
    case Platform::OpenLinkResult::Opened: return;
    case Platform::OpenLinkResult::NotAWebAddress:
        context.messages.Push(EditorColours::Red, "Error: Only http:// and https:// links are opened, not " + address);
        return;
    case Platform::OpenLinkResult::NotStarted:
        context.messages.Push(EditorColours::Red, "Error: The link could not be opened: " + address);
        return;
    }
}

void PushChangesCall(EditorContext& context)
{
    RunVersionControlScript(context, CommitScript, PushQuestion);
}

void PullChangesCall(EditorContext& context)
{
    RunVersionControlScript(context, PullScript, PullQuestion);
}

void ShowHelpCall(EditorContext& context)
{
    const HelpPage* page = FindHelpPage(context.activation.GetId());
    if (page == nullptr)
        return;
    // The newest line is shown on top: the separator first, the lines from the last, the title last.
    context.messages.Push(EditorColours::Purple, std::string(80, '-'));
    for (auto line = page->lines.rbegin(); line != page->lines.rend(); ++line)
        context.messages.Push(EditorColours::Purple, *line);
    context.messages.Push(EditorColours::Purple, page->title);
}

} // namespace KestrinEngine
