// The back window in the running editor: the bar with and without a battery, the menu rows, the battery
// line's colours with the run's one low-battery backup, the snap boxes and the help pages.
#include "EditorUI/EditorBackWindow.h"

#include "Core/ScopedMessageSink.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/ProjectSaver.h"
#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorSession.h"
#include "support/Eventually.h"
#include "support/TemporaryFolder.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/WidgetLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

// Fixture for the tests below, which each call StartWithBattery before anything else: Back() and
// Unit() dereference the editor that Start() brings up. Widgets are then read straight from the
// window's lists by index, so the order in which the window fills a list is part of what is
// tested.
class EditorBackWindowTest : public KestrinTest::EditorSession {
protected:
    // Takes the battery level as text: "none" gives a bar without the battery label, a number such
    // as "50" gives one with it. The variables are set before Start() so that they are in place
    // when the editor comes up. A fatal failure in here returns from this helper alone, which is
    // why the tests wrap the call in ASSERT_NO_FATAL_FAILURE again.
    void StartWithBattery(const char* percent)
    {
        environment_.Set("KESTRIN_BATTERY_PERCENT", percent);
        // Points the setting into the test's own folder, at a file that this fixture does not
        // write; the bar test expects the plain "Welcome, " text with the user name.
        environment_.Set("KESTRIN_GREETINGS_CONFIG", (folder_ / "no-greetings.conf").string());
        ASSERT_NO_FATAL_FAILURE(Start());
        RunFrame();
    }

    EditorBackWindow& Back() const { return *editor_->Context().backWindow; }
    // The bar is laid out in twentieths of the window's width. The division drops the remainder
    // before any multiplication, so expected positions must be multiples of this value: a width of
    // 1290 gives 64, and the twelfth unit starts at 768, not at 774.
    int Unit() const
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(Back().GetWindow(), &w, &h);
        return w / 20;
    }

    // Reads a widget's text through its real type, since the lists hold base pointers. Whatever is
    // neither a button nor a text is cast to a text input without a check, so pass lists made of
    // these three kinds; a further kind needs its own branch first.
    static std::string TextOf(const EditorUI& widget)
    {
        if (widget.Type() == EditorUI::ButtonKind)
            return static_cast<const EditorButton&>(widget).Text();
        if (widget.Type() == EditorUI::TextKind)
            return static_cast<const EditorText&>(widget).Text();
        return static_cast<const EditorTextInput&>(widget).GetText();
    }
};

// Pins the order, text, position and size of the 11 widgets of the bar when there is no battery,
// so the greeting directly follows the six menu buttons.
TEST_F(EditorBackWindowTest, TheBarWithoutABattery)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    const int u = Unit();
    const int h = EditorBackWindow::BarHeight;
    // The height is called hh because h already names the bar's height in this test.
    struct Row {
        std::string text;
        int x, y, w, hh;
    };
    // Six buttons of two units fill 0 to 12 units, and the greeting takes the next seven, ending
    // at 19 of the 20. The last four entries are squares without text in a second row, with the
    // bar's height as their side and as their y.
    const std::vector<Row> rows = {{"File", 0, 0, 2 * u, h},
                                   {"Help", 2 * u, 0, 2 * u, h},
                                   {"Transform", 4 * u, 0, 2 * u, h},
                                   {"Create Component", 6 * u, 0, 2 * u, h},
                                   {"Log Complaint", 8 * u, 0, 2 * u, h},
                                   {"SVN", 10 * u, 0, 2 * u, h},
                                   {"Welcome, " + editor_->Context().project.GetUserName(), 12 * u, 0, 7 * u, h},
                                   {"", 0, h, h, h},
                                   {"", h, h, h, h},
                                   {"", 2 * h, h, h, h},
                                   {"", 3 * h, h, h, h}};
    const WidgetList& bar = Back().normalList_;
    // Must stop the test on a mismatch, because the loop uses the index of rows on bar as well.
    ASSERT_EQ(bar.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(TextOf(*bar[i]), rows[i].text) << i;
        EXPECT_EQ(bar[i]->Position(), glm::vec2(rows[i].x, rows[i].y)) << i;
        EXPECT_EQ(bar[i]->Size(), glm::vec2(rows[i].w, rows[i].hh)) << i;
    }
    EXPECT_EQ(&Back().GetCurrentList(), &Back().normalList_);
}

// Walks one session down through the battery levels. The order matters: the levels from 10 up must
// come before the first one below 10, because the backup that one writes cannot be taken back
// within the run.
TEST_F(EditorBackWindowTest, TheBatteryLineItsColoursAndOneBackupPerRun)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("50"));
    const int u = Unit();
    const WidgetList& bar = Back().normalList_;
    // The 11 widgets of the bar without a battery plus the label, which sits at index 6 and pushes
    // the greeting to index 7.
    ASSERT_EQ(bar.size(), 12u);
    // The pointer is kept over all later updates, so the test also relies on UpdateBatteryLife
    // changing this label in place and not building a new one.
    const auto* battery = static_cast<const EditorText*>(bar[6]);
    EXPECT_EQ(battery->GetName(), EditorBackWindow::BatteryLabelName);
    EXPECT_EQ(battery->Position(), glm::vec2(12 * u, 0));
    EXPECT_EQ(battery->Text(), "Battery Remaining: 50%");
    EXPECT_EQ(bar[7]->Position(), glm::vec2(15 * u, 0)) << "the greeting moves right of the battery";

    struct Case {
        int percent;
        int colour;
    };
    // The levels sit on both sides of the limits: 60 is still green and 59 is not, 30 keeps the
    // middle colour and 29 is yellow, and 10 is the last yellow level. A limit moved by one makes
    // a case fail.
    for (const Case& c : {Case{60, EditorColours::Green}, Case{59, 0x00A5FF}, Case{30, 0x00A5FF},
                          Case{29, EditorColours::Yellow}, Case{10, EditorColours::Yellow}}) {
        Back().UpdateBatteryLife(c.percent);
        EXPECT_EQ(battery->Colour(), c.colour) << c.percent;
        EXPECT_EQ(battery->Text(), "Battery Remaining: " + std::to_string(c.percent) + "%");
    }
    // Neither the start at 50 nor the levels down to 10 may write a backup.
    EXPECT_EQ(editor_->Context().saver->BackupCount(), 0);
    // A project that can be saved: only a backup that was written ends the checks of the run.
    editor_->Context().propertiesWindow->startLevel_ = "Main Menu";
    engine_->SerializedGameTitle() = "Idrazel";
    // 9 is the first level below the yellow range: the label turns red and the backup is written
    // within this call, so the count can be checked right after it.
    Back().UpdateBatteryLife(9);
    EXPECT_EQ(battery->Colour(), EditorColours::Red);
    EXPECT_TRUE(editor_->Context().saver->BatteryBackupDone());
    EXPECT_EQ(editor_->Context().saver->BackupCount(), 1);
    // 5 is in the red range too, but the backup is already marked as done, so the count stays at
    // 1.
    Back().UpdateBatteryLife(5);
    EXPECT_EQ(editor_->Context().saver->BackupCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Resources/Backups/Latest"));
}

// Opens the six menus in turn from the bar. A menu is a list of its own that becomes the current
// one, and NevermindCall makes the normal list current again.
TEST_F(EditorBackWindowTest, MenusReplaceTheBarAndNevermindBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    struct Menu {
        ActivateFunction open;
        const WidgetList* list;
        std::vector<std::string> texts;
    };
    // Texts are in list order. The empty strings in the create menu are the two boxes for a
    // component name, and the three "32" are the snap boxes with their first step; those sit at
    // indexes 2, 4 and 6, which the snap box test below uses.
    const std::vector<Menu> menus = {
        {FileMenuCall, &Back().fileList_, {"Nevermind", "Save", "Load"}},
        {HelpMenuCall,
         &Back().editList_,
         {"Nevermind", "Shortcuts 1", "Shortcuts 2", "Shortcuts 3", "Shortcuts 4", "Shortcuts 5"}},
        {CreateMenuCall,
         &Back().createList_,
         {"Nevermind", "Create CPP Component", "", "Create Lua Component", "", "Problem"}},
        {TransformMenuCall,
         &Back().transformList_,
         {"Nevermind", "Trans Snap", "32", "Rot Snap", "32", "Scale Snap", "32", "Help"}},
        {LogMenuCall, &Back().logList_, {"Nevermind", "Create Complaint", "Send Complaint", "Log Issue"}},
        {SvnMenuCall, &Back().playtestingList_, {"Nevermind", "Push Changes", "Pull Changes"}},
    };
    for (const Menu& menu : menus) {
        menu.open(editor_->Context());
        // Compares addresses, not contents: the current list has to be that very member of the
        // window. It stops the test, since the texts read next would otherwise belong to a menu
        // that is not open.
        ASSERT_EQ(&Back().GetCurrentList(), menu.list);
        std::vector<std::string> texts;
        for (const EditorUI* widget : *menu.list)
            texts.push_back(TextOf(*widget));
        EXPECT_EQ(texts, menu.texts);
        NevermindCall(editor_->Context());
        EXPECT_EQ(&Back().GetCurrentList(), &Back().normalList_);
    }
}

// Each generator and "Create Complaint" ask before they replace a file, and only Yes replaces it: the
// question names the file, No keeps it and says so, and "Created" in green comes only with new files.
TEST_F(EditorBackWindowTest, FilesThatAreThereAreReplacedOnlyAfterAYes)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    const std::filesystem::path source = KestrinTest::ScopedWorkingDirectory::SourceRoot();
    // The project folder of the test gets copies of these three files from the source tree, so
    // that the create calls work on the test folder and leave the source tree alone. Overwriting
    // keeps the copy from failing where a file is there already.
    for (const char* file : {"Resources/Scripts/Components/CleanScript.lua",
                             "Resources/ComponentSetter/ExampleComp.cpp", "Resources/ComponentSetter/ExampleComp.h"}) {
        std::filesystem::create_directories((folder_ / file).parent_path());
        std::filesystem::copy_file(source / file, folder_ / file, std::filesystem::copy_options::overwrite_existing);
    }
    // A file that cannot be opened reads as empty text, so a result of "mine" also proves that the
    // file still exists. Binary mode keeps the bytes as they are.
    const auto read = [this](const std::string& file) {
        std::ifstream in(folder_ / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // The stream is a temporary that closes at the end of its statement, so the whole text is in
    // the file before the call under test looks at it.
    const auto write = [this](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((folder_ / file).parent_path());
        std::ofstream(folder_ / file, std::ios::binary) << text;
    };
    const std::string script = "Resources/Scripts/Components/PlayerController.lua";
    // The rows share one folder and run in order. "script replaced" is the last row that touches
    // PlayerController.lua, which is why the check after the loop finds the generated script there
    // and not "mine".
    const struct {
        const char* what;
        ActivateFunction call;
        const char* box; // the Create row's box that takes the name; none for the complaint
        const char* name;
        std::vector<std::string> present; // written with the text "mine" before
        // A plain "yes" answers any box, and "Title=answer" answers the box with that title.
        // "yes;Replace File=no" thus agrees to everything but the replacing. "Create Lua
        // Component=yes" leaves the replace question without an answer, so its default applies,
        // and the row shows that this default keeps the file.
        const char* answer;
        bool replaced;
        // Newest line of the message window after the call. Empty means that the call adds no
        // line, and the colour of -1 in that row is then not compared.
        std::string line;
        int colour;
    } cases[] = {
        {"script kept",
         CreateLuaComponentCall,
         "Lua",
         "PlayerController",
         {script},
         "yes;Replace File=no",
         false,
         "Kept the existing files of PlayerController: nothing was created.",
         EditorColours::White},
        {"script kept by default",
         CreateLuaComponentCall,
         "Lua",
         "PlayerController",
         {script},
         "Create Lua Component=yes",
         false,
         "Kept the existing files of PlayerController: nothing was created.",
         EditorColours::White},
        {"script replaced",
         CreateLuaComponentCall,
         "Lua",
         "PlayerController",
         {script},
         "yes",
         true,
         "Created PlayerController Component. Automatically added to editor.",
         EditorColours::Green},
        {"new script",
         CreateLuaComponentCall,
         "Lua",
         "Door",
         {},
         "yes;Replace File=no",
         true,
         "Created Door Component. Automatically added to editor.",
         EditorColours::Green},
        {"engine files kept",
         CreateCPPComponentCall,
         "Cpp",
         "RigidBody",
         {"src/Components/RigidBody.cpp", "src/Components/RigidBody.h"},
         "yes;Replace File=no",
         false,
         "Kept the existing files of RigidBody: nothing was created.",
         EditorColours::White},
        {"complaint kept",
         CreateComplaintCall,
         nullptr,
         "",
         {"Complaint.txt"},
         "Replace File=no",
         false,
         "Kept the drafted complaint in Complaint.txt.",
         EditorColours::White},
        {"complaint replaced", CreateComplaintCall, nullptr, "", {"Complaint.txt"}, "yes", true, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& file : c.present)
            write(file, "mine");
        environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", c.answer);
        // Cleared for each row, so that the check further down shows that this call set it and not
        // an earlier row.
        editor_->Context().project.SetComplaintPending(false);
        // Kept as a pointer: for a row that expects no line, the same widget must still be the
        // newest one afterwards, which also tells apart two lines with equal text.
        const EditorText* newestBefore = KestrinTest::NewestLine(editor_->Context());
        // The name boxes belong to the create list, so that menu has to be the current one before
        // the lookup. The complaint takes no name and is called from the bar.
        if (c.box != nullptr) {
            CreateMenuCall(editor_->Context());
            auto* box = static_cast<EditorTextInput*>(
                KestrinTest::FindNamed(Back().GetCurrentList(), EditorUI::TextInputKind, c.box));
            ASSERT_NE(box, nullptr);
            box->SetValue(std::string(c.name));
        }
        // Has to exist before the call, because the question is read back from the output it
        // collects. It is new for each row, so a question asked in an earlier row cannot satisfy
        // this one.
        ScopedMessageSink streams;
        c.call(editor_->Context());
        for (const std::string& file : c.present) {
            EXPECT_EQ(read(file) == "mine", !c.replaced) << file;
            const std::string output = streams.Output();
            const std::size_t question = output.find("Replace File: The file");
            EXPECT_NE(question, std::string::npos) << output;
            // Searches from the question onwards, so a mention of the file earlier in the output
            // does not count as the question naming it.
            EXPECT_NE(output.find(file, question), std::string::npos) << output;
        }
        // "new script" has nothing to replace, so its "Replace File=no" must go unused: the script
        // is created and no such question appears.
        if (c.present.empty()) {
            EXPECT_EQ(streams.Output().find("Replace File"), std::string::npos) << streams.Output();
        }
        if (c.line.empty()) {
            EXPECT_EQ(KestrinTest::NewestLine(editor_->Context()), newestBefore);
        } else {
            ASSERT_NE(KestrinTest::NewestLine(editor_->Context()), nullptr);
            EXPECT_EQ(KestrinTest::NewestLine(editor_->Context())->Text(), c.line);
            EXPECT_EQ(KestrinTest::NewestLine(editor_->Context())->Colour(), c.colour);
        }
        // Holds for both complaint rows: a draft that was kept is as ready to send as a new one.
        if (c.call == CreateComplaintCall) {
            EXPECT_TRUE(editor_->Context().project.ComplaintPending()) << "a complaint is ready to send";
        }
        NevermindCall(editor_->Context());
    }
    EXPECT_NE(read(script).find("PlayerController"), std::string::npos);
}

// Covers how a snap text becomes a whole number, calling the three snap functions directly with
// the text placed in the activation rather than typed into a box.
TEST_F(EditorBackWindowTest, SnapBoxesStoreTheLeadingNumber)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    struct Case {
        const char* text;
        int value;
    };
    // Reading stops at the first character that does not fit, so "12abc" and "12.9" both give 12.
    // Text without a digit gives 0, and a number outside the range of int ends at the nearest
    // limit instead of wrapping round.
    const Case cases[] = {{"16", 16},
                          {"", 0},
                          {"-", 0},
                          {"-8", -8},
                          {"12abc", 12},
                          {"12.9", 12},
                          {"99999999999", std::numeric_limits<int>::max()},
                          {"-99999999999", std::numeric_limits<int>::min()}};
    for (const Case& c : cases) {
        // Set once for the three calls, so none of them may use up or change the text.
        editor_->Context().activation.SetText(c.text);
        TranslationSnapCall(editor_->Context());
        RotationSnapCall(editor_->Context());
        ScaleSnapCall(editor_->Context());
        EXPECT_EQ(editor_->Context().renderController->translationSnap_, c.value) << c.text;
        EXPECT_EQ(editor_->Context().renderController->rotationSnap_, c.value) << c.text;
        EXPECT_EQ(editor_->Context().renderController->scaleSnap_, c.value) << c.text;
    }
}

// A snap box shows the step the tools snap by: after each character typed, a text that stands for another
// number than the whole step it stored shows that step ("12.5" stored 12), a number still being typed is
// left alone, and the bar built again shows the steps held, not the first ones.
TEST_F(EditorBackWindowTest, ASnapBoxShowsTheStepItStores)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    EditorRenderWindowController& tools = *editor_->Context().renderController;
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
        unsigned cursor;
    };
    // For "12.5" the texts "1", "12" and "12." stand for the step stored and stay; the final 5
    // makes it 12.5 against a stored 12, so the box goes back to "12" with the cursor at 2. "007"
    // stays as typed because it equals 7, and "5-3" stays with its leading 5 stored.
    const Case cases[] = {
        {"16", 16, "16", 2}, {"12.5", 12, "12", 2}, {"0.5", 0, "0", 1},  {"-8", -8, "-8", 2},
        {"-", 0, "-", 1},    {"007", 7, "007", 3},  {"5-3", 5, "5-3", 3},
    };
    // Pairs the index of a box in the transform list with the step it must write, as a pointer to
    // member, so one loop serves the three tools. A change to the order of that list has to be
    // followed here.
    const struct {
        std::size_t box;
        int EditorRenderWindowController::*step;
    } boxes[] = {{2, &EditorRenderWindowController::translationSnap_},
                 {4, &EditorRenderWindowController::rotationSnap_},
                 {6, &EditorRenderWindowController::scaleSnap_}};
    for (const auto& [index, step] : boxes) {
        auto& box = static_cast<EditorTextInput&>(*Back().transformList_[index]);
        for (const Case& c : cases) {
            // Starts each case from an empty box with the cursor at 0, otherwise the characters
            // would join the text left by the case before.
            box.SetValue<std::string>("", 0);
            // Goes in one character at a time because the box corrects itself after each one; a
            // single insert of the whole text would skip the states in between, such as "12.".
            for (const char character : std::string(c.typed))
                box.InsertText(-1, true, std::string(1, character));
            EXPECT_EQ(tools.*step, c.stored) << index << ": " << c.typed;
            EXPECT_EQ(box.GetText(), c.shown) << index << ": " << c.typed;
            EXPECT_EQ(box.cursor_, c.cursor) << index << ": " << c.typed;
        }
    }

    // The typing above left 5 in all three steps, so none of the values expected below can be a
    // leftover. They differ from each other, so boxes that were mixed up would show.
    tools.translationSnap_ = 16;
    tools.rotationSnap_ = 45;
    tools.scaleSnap_ = 32;
    // The boxes are looked up again through the list afterwards, because references taken before a
    // rebuild may no longer belong to the widgets shown.
    Back().Refresh();
    RunFrame();
    EXPECT_EQ(TextOf(*Back().transformList_[2]), "16");
    EXPECT_EQ(TextOf(*Back().transformList_[4]), "45");
    EXPECT_EQ(TextOf(*Back().transformList_[6]), "32");
}

// The version-control buttons start their script and the frames go on while it runs; when it ends the
// console says how: green for an exit status of 0, red for any other status or a signal. A script still
// running is not started twice; a missing one is named in red.
TEST_F(EditorBackWindowTest, VersionControlScriptsTellHowTheyEndedWithoutHoldingTheFrames)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    // Unsaved edits would make both buttons ask before they start a script, so the marks are
    // cleared first. Find may return null for a category, hence the check.
    for (const char* category : SerializerNames::All)
        if (SerialObject* serializer = editor_->Context().serialization->Find(category))
            serializer->SetDirty(false);
    // Returns copies of the text and colour. With no line yet it gives an empty text and -1, which
    // makes a comparison fail cleanly instead of following a null pointer.
    const auto newest = [this] {
        const EditorText* line = KestrinTest::NewestLine(editor_->Context());
        return line ? std::pair(line->Text(), line->Colour()) : std::pair(std::string(), -1);
    };
    // Covers a failing status, a success and an end by signal. In the last row the shell kills
    // itself, as $$ is its own process id, and KILL is the signal 9 of the expected text.
    const struct {
        ActivateFunction call;
        const char* script;
        const char* end;
        std::pair<std::string, int> told;
    } cases[] = {
        {PullChangesCall, "SVN Pull.sh", "exit 3", {"Error: SVN Pull.sh failed (exit status 3).", EditorColours::Red}},
        {PushChangesCall, "SVN Commit.sh", "exit 0", {"SVN Commit.sh ended: done (exit status 0).", EditorColours::Green}},
        {PullChangesCall, "SVN Pull.sh", "kill -KILL $$",
         {"Error: SVN Pull.sh was stopped by signal 9.", EditorColours::Red}},
    };
    for (const auto& c : cases) {
        // The script waits for this file. One left from the row before would let it end at once,
        // and the call that must find it still running would come too late.
        std::filesystem::remove(folder_ / "go");
        const std::filesystem::path script = folder_ / c.script;
        // "go" is a relative path, so the script sees the file made below only if it is started
        // with the project folder as its working directory. Opening the stream also empties the
        // script of an earlier row with the same name.
        std::ofstream(script) << "#!/bin/sh\nwhile [ ! -e go ]; do sleep 0.02; done\n" << c.end << "\n";
        // The script needs the right to execute; without it the button would report that there is
        // no executable script.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        c.call(editor_->Context());
        EXPECT_EQ(newest(), std::pair(std::string("Started ") + c.script + "; this window says when it ends.",
                                      EditorColours::White))
            << c.script;
        // The script cannot end before "go" exists, so getting through these frames shows that the
        // call did not wait for it.
        for (int frame = 0; frame < 3; ++frame)
            RunFrame();
        c.call(editor_->Context());
        EXPECT_EQ(newest(), std::pair(std::string(c.script) + " is still running: wait for it to end.",
                                      EditorColours::Yellow))
            << c.script;
        std::ofstream(folder_ / "go") << "";
        // Runs a frame on each try, since the end of the script is noticed and told while frames
        // go on. The comparison takes text and colour together.
        EXPECT_TRUE(KestrinTest::Eventually([&] {
            RunFrame();
            return newest() == c.told;
        })) << c.script << ": " << newest().first;
    }
    std::filesystem::remove(folder_ / "SVN Pull.sh");
    PullChangesCall(editor_->Context());
    EXPECT_EQ(newest(), std::pair(std::string("Error: There is no executable SVN Pull.sh in the project folder."),
                                  EditorColours::Red));
}

// With edits not saved, "Push Changes" and "Pull Changes" ask first: Yes saves and then runs the script
// (nothing when the save is refused), No runs it on what the files hold after a yellow warning, Cancel (the
// default) runs nothing.
TEST_F(EditorBackWindowTest, PushingOrPullingWithUnsavedEditsAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    SerializationManager& serialization = *editor_->Context().serialization;
    const auto clean = [&] {
        for (const char* category : SerializerNames::All)
            if (SerialObject* serializer = serialization.Find(category))
                serializer->SetDirty(false);
    };
    const auto lines = [this] {
        std::vector<std::string> texts;
        for (const EditorUI* line : editor_->Context().messageWindow->Lines())
            texts.push_back(static_cast<const EditorText*>(line)->Text());
        return texts;
    };
    // Looks through all lines and not just the newest, because a script that starts after a
    // warning or a save adds its own lines on top.
    const auto shown = [&](const std::string& text) {
        const std::vector<std::string> all = lines();
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    const struct {
        ActivateFunction call;
        const char* script;
        const char* cancelled;
        const char* withoutSaving;
        const char* notSaved;
    } buttons[] = {
        {PushChangesCall, "SVN Commit.sh", "Nothing was pushed.",
         "Warning: Pushing without the unsaved edits of Sound, Project, Game Start.",
         "Error: The project was not saved, so nothing was pushed."},
        {PullChangesCall, "SVN Pull.sh", "Nothing was pulled.",
         "Warning: Pulling with the unsaved edits of Sound, Project, Game Start: saving them afterwards writes over "
         "what the pull brings.",
         "Error: The project was not saved, so nothing was pulled."},
    };
    for (const auto& button : buttons) {
        const std::filesystem::path script = folder_ / button.script;
        // Appends one line per run, so the file "runs" counts how often the script was really
        // started, whatever the messages say.
        std::ofstream(script) << "#!/bin/sh\necho ran >> runs\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::filesystem::remove(folder_ / "runs");
        const auto runs = [this] { return KestrinTest::TemporaryFolder().Read(folder_ / "runs"); };
        // The last case of the button before set a start level. Clearing it makes the project one
        // that cannot be saved again, although the game title stays, so the first "yes" is refused
        // for the second button too.
        editor_->Context().propertiesWindow->startLevel_.clear();
        const struct {
            const char* answer;
            bool savable; // the project has a start level and a game title
            const char* said;
            bool ran;
            bool savedFirst;
        } cases[] = {
            {"cancel", false, button.cancelled, false, false},
            {"", false, button.cancelled, false, false},
            {"no", false, button.withoutSaving, true, false},
            {"yes", false, button.notSaved, false, false},
            {"yes", true, "Saved: Sound", true, true},
        };
        const std::string ended = std::string(button.script) + " ended: done (exit status 0).";
        // The same line appears again after each run, so finding it once proves nothing about the
        // latest run; its count has to grow by one.
        const auto ends = [&] {
            const std::vector<std::string> all = lines();
            return std::count(all.begin(), all.end(), ended);
        };
        std::string expectedRuns;
        // Starts from the lines that are already there, so that the waits below react to new ones.
        std::ptrdiff_t ran = ends();
        for (const auto& c : cases) {
            if (c.savable) {
                editor_->Context().propertiesWindow->startLevel_ = "Main Menu";
                engine_->SerializedGameTitle() = "Idrazel";
            }
            clean();
            serialization.MarkDirty(SerializerNames::Sound);
            environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", c.answer);
            button.call(editor_->Context());
            const std::string where = std::string(button.script) + ", " + c.answer;
            EXPECT_TRUE(shown(c.said)) << where << ": " << ::testing::PrintToString(lines());
            // Only the save clears the mark. After "no" the script has run, yet the edits of Sound
            // are still unsaved.
            EXPECT_EQ(serialization.IsDirty(SerializerNames::Sound), !c.savedFirst) << where;
            if (c.ran) {
                expectedRuns += "ran\n";
                ++ran;
                // Waits for the end of the script, so that its line is in "runs" before the file
                // is read and no script is still running when the next case presses the button.
                EXPECT_TRUE(KestrinTest::Eventually([&] {
                    RunFrame();
                    return ends() == ran;
                })) << where;
            }
            RunFrame();
            // Compares the whole history: it stays empty after "cancel" and the empty answer, is
            // one "ran" after "no" and the refused "yes", and two after the "yes" that saves. A
            // start that was not wanted shows as an extra line.
            EXPECT_EQ(runs(), expectedRuns) << where;
        }
        // Nothing unsaved: no question, the script starts at once.
        clean();
        // With this answer any question would stop the script, so the fact that it starts shows
        // that none was asked.
        environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "cancel");
        button.call(editor_->Context());
        EXPECT_EQ(KestrinTest::NewestLine(editor_->Context())->Text(),
                  std::string("Started ") + button.script + "; this window says when it ends.");
        // Lets this run end too, which keeps it from still being busy when the test moves to the
        // next button or finishes.
        EXPECT_TRUE(KestrinTest::Eventually([&] {
            RunFrame();
            return ends() == ran + 1;
        })) << button.script;
    }
}

// The page is chosen by the id held in the activation: 7 opens the first page, and the test after
// this one uses 9 and 10 for the third and fourth.
TEST_F(EditorBackWindowTest, HelpPagesArePurpleLinesReadingFromTheTop)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    EditorMessageWindow& messages = *editor_->Context().messageWindow;
    const std::size_t before = messages.Lines().size();
    editor_->Context().activation.SetId(7);
    ShowHelpCall(editor_->Context());
    // A title, one key line and a rule of 80 dashes. It stops the test on another count, because
    // the lines are then read by index.
    ASSERT_EQ(messages.Lines().size(), before + 3);
    // The newest line is on top.
    const auto line = [&](std::size_t i) { return static_cast<const EditorText*>(messages.Lines()[i]); };
    EXPECT_EQ(line(0)->Text(), "&&& Shortcuts 1 &&&");
    EXPECT_EQ(line(1)->Text(), "Q or 1 = Translation Tool");
    EXPECT_EQ(line(2)->Text(), std::string(80, '-'));
    EXPECT_EQ(line(0)->Colour(), EditorColours::Purple);
    // 13 is an id without a help page: the call must add no line at all, so the total is still the
    // three lines of the first page.
    editor_->Context().activation.SetId(13);
    ShowHelpCall(editor_->Context());
    EXPECT_EQ(messages.Lines().size(), before + 3);
}

// The key pages say what the keys do: the arrows move the selection (the camera pans with the right button),
// and Ctrl+Z names the actions it undoes.
TEST_F(EditorBackWindowTest, TheKeyPagesSayWhatTheKeysDo)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBattery("none"));
    EditorMessageWindow& messages = *editor_->Context().messageWindow;
    const struct {
        int id;
        std::vector<std::string> lines;
    } pages[] = {
        {9,
         {"&&& Shortcuts 3 &&&", "D = Duplicate selected object", "Ctrl + Y = Redo what Ctrl + Z undid",
          "Ctrl + Z = Undo a drag in the game view, S, a deletion or a dropped file",
          "(arrows, T and typed values are not undone)"}},
        {10,
         {"&&& Shortcuts 4 &&&", "Backspace/Delete = Delete selected object", "Arrows = Move selected object by 10",
          "Ctrl + Arrows = Scale selected object by 10", "Alt + Up/Down = Move selected object nearer/further"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.id);
        editor_->Context().activation.SetId(page.id);
        ShowHelpCall(editor_->Context());
        std::vector<std::string> shown;
        // A new page lands on top, so its lines start at index 0 and older pages lie below. Just
        // as many lines as the page lists are read; what follows them, such as the closing rule,
        // is not compared.
        for (std::size_t i = 0; i < page.lines.size(); ++i)
            shown.push_back(static_cast<const EditorText*>(messages.Lines()[i])->Text());
        EXPECT_EQ(shown, page.lines);
    }
}

} // namespace
} // namespace KestrinEngine
