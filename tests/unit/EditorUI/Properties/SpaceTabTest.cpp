// The Space tab in the real editor: the object tree it lists, the lock boxes, deleting and re-parenting
// objects, and renaming, creating, loading and forgetting spaces, with the selection and the undo records
// that follow what leaves the level.
#include "EditorUI/Properties/SpaceTab.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorWidgetSession.h"
#include "support/UndoRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

using namespace KestrinEngine;

namespace {

// Each test here starts from the same clean level, a space named Forest with Forest and Cave as
// the listed names. A test builds a small object tree with Add, then either shows a panel and
// reads its widgets or calls one of the tab's functions through Activate. It judges the result by
// the level, the selection, the undo stack, the files on disk and the newest message line.
class SpaceTabTest : public KestrinTest::EditorWidgetSession {
protected:
    void SetUp() override
    {
        // The accessors below reach through engine_ and editor_, so the base session has to be set
        // up before any of them is used.
        EditorWidgetSession::SetUp();
        Properties().projectName_ = "Idrazel";
        Space().SetName("Forest");
        Properties().spaceNames_ = {"Forest", "Cave"};
        // Cleared last, so that naming the space above cannot count as an edit. Many tests take a
        // dirty flag afterwards as proof that the step under test set it.
        Level().SetDirty(false);
    }

    GameObject& Space() const { return *engine_->GetSpace(); }
    SerialObject& Level() const { return *editor_->Context().serialization->Find(SerializerNames::Level); }
    // Hands back the child, so a nested tree can be built by passing one result as the next
    // parent.
    GameObject* Add(GameObject& parent, const std::string& name) const { return parent.AddChild(new GameObject(name)); }
    // The answer stays in force until the next call, so one Answer covers every question asked by
    // the activations after it.
    void Answer(const char* button) { environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", button); }
    // The level space emptied and named, as a clean level just loaded.
    void ShowLevelNamed(const std::string& name)
    {
        // Marking alone leaves the children in place; the frame that follows takes them out,
        // before the space gets its new name.
        Space().MarkChildrenForDestruction();
        Frame();
        Space().SetName(name);
        // Names gathered while an earlier table case ran would otherwise still count as this
        // level's own in the next case.
        Properties().levelFileNames_.clear();
        Level().SetDirty(false);
    }

    // The panel number is set before the switch, because the switch builds the widget list for the
    // panel chosen at that moment. Calling this again builds the list anew, so widgets found
    // earlier should be looked up again with Named.
    void ShowPanel(int panel)
    {
        Properties().spacePanel_ = panel;
        Properties().SwitchPropertiesToSpace();
        Frame();
    }
    const WidgetList& Shown() const { return Properties().spaceList_; }
    // Keeps the order of the list, so an index stands for a place in the row. A top-level object
    // gives name, lock box, Edit and Delete as 0 to 3; a nested one gives drag button, Edit and
    // Delete as 0 to 2. An unknown name gives an empty vector.
    std::vector<EditorUI*> Named(const std::string& name) const
    {
        std::vector<EditorUI*> found;
        for (EditorUI* widget : Shown())
            if (widget->GetName() == name)
                found.push_back(widget);
        return found;
    }
    // Rows carry their object's ID in decimal as their name, and the tab's functions find the
    // object by that text.
    static std::string Id(const GameObject* object) { return std::to_string(object->GetID()); }
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // A widget's function as its activation calls it.
    void Activate(void (*function)(EditorContext&), const std::string& name, const std::string& text = "")
    {
        // The function receives nothing but the context, so the widget's name and text have to be
        // in the activation before the call. The text is overwritten too, with an empty string by
        // default, so nothing typed in an earlier call leaks into this one.
        editor_->Context().activation.SetName(name);
        editor_->Context().activation.SetText(text);
        function(editor_->Context());
        Frame();
    }

    std::string NewestLine() const
    {
        // New lines stand at the front of the list. With no lines at all the result is an empty
        // text, since front() on an empty list is undefined.
        const WidgetList& lines = editor_->Context().messageWindow->Lines();
        return lines.empty() ? std::string() : static_cast<const EditorText*>(lines.front())->Text();
    }

    // A move of the object, recorded as the tools record one.
    void RecordMove(GameObject* object) { KestrinTest::RecordMove(editor_->Context(), *object); }
};

} // namespace

TEST_F(SpaceTabTest, TheObjectListShowsTheLevelsTreeWithoutToolObjectsOrMarkedOnes)
{
    // Three levels deep, so that indentation and row order can be checked for a child and for a
    // grandchild.
    GameObject* rock = Add(Space(), "Rock");
    GameObject* moss = Add(*rock, "Moss");
    GameObject* spore = Add(*moss, "Spore");
    Add(Space(), "ToolObject");
    GameObject* gone = Add(Space(), "Gone");
    const std::string goneId = Id(gone);
    const std::string sporeId = Id(spore);
    // Marked objects go at the frame's end: the list is built before that.
    gone->Delete();
    spore->Delete();
    // ShowPanel would also run a frame, which would remove the two marked objects. Building the
    // list directly keeps them alive but marked, the state this test is about.
    Properties().spacePanel_ = 0;
    Properties().SwitchPropertiesToSpace();

    // The lock box stands at half the width less 25, in whole numbers: a width of 401 gives 200 -
    // 25 = 175.
    const int width = Properties().Width();
    const std::vector<EditorUI*> rockRow = Named(Id(rock));
    ASSERT_EQ(rockRow.size(), 4u);
    EXPECT_EQ(rockRow[0]->Type(), EditorUI::TextKind);
    EXPECT_EQ(rockRow[0]->group_, "Object Drag");
    EXPECT_EQ(rockRow[1]->Type(), EditorUI::CheckBoxKind);
    EXPECT_EQ(rockRow[1]->Position().x, width / 2 - 25);
    EXPECT_EQ(static_cast<EditorButton*>(rockRow[2])->Text(), "Edit");
    EXPECT_EQ(static_cast<EditorButton*>(rockRow[3])->Text(), "Delete");
    // The last widget of the line is the one that takes the row, so the next object starts one row
    // further down.
    EXPECT_TRUE(rockRow[3]->takesRow_);
    // Later rows are compared with this one, so the test does not depend on how many rows stand
    // above the object list.
    const int rockLine = rockRow[0]->row_;

    // Nested rows: a drag button indented per level, "Edit" and "Delete", no lock box; marked ones too.
    const std::vector<EditorUI*> mossRow = Named(Id(moss));
    ASSERT_EQ(mossRow.size(), 3u);
    EXPECT_EQ(mossRow[0]->Type(), EditorUI::ButtonKind);
    // A drag ends over some other row, so the button must still act when the mouse is let go
    // outside it.
    EXPECT_TRUE(static_cast<EditorButton*>(mossRow[0])->ReleasesOutside());
    // Each level below the top adds 10: Moss, one level down, stands at 10 and Spore, two levels
    // down, at 20.
    EXPECT_EQ(mossRow[0]->Position().x, 10);
    // A child comes directly after its parent, and its own children directly after it, so Moss is
    // at one row below Rock and Spore at two.
    EXPECT_EQ(mossRow[0]->row_, rockLine + 1);
    const std::vector<EditorUI*> sporeRow = Named(sporeId);
    ASSERT_EQ(sporeRow.size(), 3u);
    EXPECT_EQ(sporeRow[0]->Position().x, 20);
    EXPECT_EQ(sporeRow[0]->row_, rockLine + 2);

    // The mark hides an object at the top level only: Gone has no widgets, while Spore, marked as
    // well but nested, kept its three.
    EXPECT_TRUE(Named(goneId).empty());
    // The tool object is looked for by its text, because top-level names are shown in text
    // widgets. Other kinds are skipped, as the cast is right for text widgets alone.
    for (EditorUI* widget : Shown()) {
        if (widget->Type() == EditorUI::TextKind) {
            EXPECT_NE(static_cast<EditorText*>(widget)->Text(), "ToolObject");
        }
    }
}

TEST_F(SpaceTabTest, ALockBoxClickLocksItsObject)
{
    GameObject* rock = Add(Space(), "Rock");
    ShowPanel(0);
    // Index 1 is the lock box of a top-level row; nested rows have none there.
    auto* box = static_cast<EditorCheckBox*>(Named(Id(rock))[1]);
    ClickAt(static_cast<int>(box->Position().x) + 5, static_cast<int>(box->Position().y) + 5);
    EXPECT_TRUE(rock->GetLocked());
    // Locking is not counted as an edit of the level, so it must not lead to a question about
    // saving.
    EXPECT_FALSE(Level().IsDirty());
    // The list is built again so that the tick has to come from the object's own locked state and
    // not from the box that was clicked.
    ShowPanel(0);
    EXPECT_TRUE(static_cast<EditorCheckBox*>(Named(Id(rock))[1])->ticked_);
}

TEST_F(SpaceTabTest, DeletingAnObjectClearsASelectionInsideItAndDropsItsUndoRecords)
{
    GameObject* rock = Add(Space(), "Rock");
    GameObject* moss = Add(*rock, "Moss");
    GameObject* tree = Add(Space(), "Tree");
    // Tree is recorded first and Rock second, so after Rock's record is dropped the stack holds
    // just Tree's, at index 0.
    RecordMove(tree);
    RecordMove(rock);
    ASSERT_EQ(editor_->Context().undoRedo->Size(), 2u);

    Answer("no");
    // The selection is a child of the object to be deleted. Comparing the selection with Rock
    // alone would miss it and leave it pointing into a destroyed tree.
    editor_->Context().selection.Set(moss);
    Activate(DeleteObjectFromSpaceList, Id(rock));
    // A refusal must come before anything is touched; the second call needs Rock still alive and
    // unmarked.
    EXPECT_FALSE(rock->IsMarkedForDestruction());

    Answer("yes");
    Activate(DeleteObjectFromSpaceList, Id(rock));
    EXPECT_EQ(editor_->Context().selection.Get(), nullptr);
    EXPECT_EQ(editor_->Context().undoRedo->Size(), 1u);
    EXPECT_EQ(editor_->Context().undoRedo->At(0).ObjectId(), tree->GetID());
    EXPECT_TRUE(Level().IsDirty());
    Frame();
    EXPECT_EQ(Space().FindChild("Rock"), nullptr);

    // A selection elsewhere stays.
    GameObject* bush = Add(Space(), "Bush");
    // Tree is neither Bush nor inside it, so both the selection and Tree's undo record have to
    // survive this deletion.
    editor_->Context().selection.Set(tree);
    Activate(DeleteObjectFromSpaceList, Id(bush));
    EXPECT_EQ(editor_->Context().selection.Get(), tree);
    EXPECT_EQ(editor_->Context().undoRedo->Size(), 1u);

    // An ID that no object has is reported as a message and does nothing else. The answer is still
    // yes here, so it is not a refusal that stops it.
    Activate(DeleteObjectFromSpaceList, "123456789");
    EXPECT_EQ(NewestLine(), "Did not find object");
}

TEST_F(SpaceTabTest, EditSelectsTheRowsObjectInTheObjectEditor)
{
    GameObject* rock = Add(Space(), "Rock");
    GameObject* moss = Add(*rock, "Moss");
    ShowPanel(0);
    // The row of a nested object is used, so the search by ID has to go below the space's direct
    // children.
    Activate(EditObjectFromSpaceList, Id(moss));
    EXPECT_EQ(editor_->Context().selection.Get(), moss);
    EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::PropertiesTab);
    // Stays null if the object editor has no box called Name, and the assertion below then ends
    // the test before the cast.
    const EditorUI* name = nullptr;
    for (const EditorUI* widget : Properties().propertiesList_)
        if (widget->GetName() == "Name")
            name = widget;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(static_cast<const EditorTextInput*>(name)->GetText(), "Moss");
}

TEST_F(SpaceTabTest, DraggingANestedRowOntoAnotherObjectReparentsItButNeverBelowItself)
{
    GameObject* rock = Add(Space(), "Rock");
    GameObject* moss = Add(*rock, "Moss");
    GameObject* spore = Add(*moss, "Spore");
    GameObject* tree = Add(Space(), "Tree");
    ShowPanel(0);
    // The function is told only which object is dragged, so the target has to come from where the
    // mouse is. The list is rebuilt first because an earlier drop may have moved the rows; then
    // the mouse goes onto the target's first widget, and only then is the drop made.
    const auto dropOn = [&](GameObject* dragged, GameObject* target) {
        ShowPanel(0);
        EditorUI* row = Named(Id(target))[0];
        MoveTo(static_cast<int>(row->Position().x) + 5, static_cast<int>(row->Position().y) + 5);
        Activate(DragToParentCall, Id(dragged));
    };
    // Spore is a child of Moss. Accepting this drop would make a loop cut off from the space, so
    // Moss has to stay under Rock.
    dropOn(moss, spore);
    EXPECT_EQ(moss->GetParent(), rock);
    // An object dropped on itself is the shortest such loop and is refused the same way.
    dropOn(moss, moss);
    EXPECT_EQ(moss->GetParent(), rock);
    // Both refused drops leave the level clean, so the dirty flag further down can only come from
    // the accepted one.
    EXPECT_FALSE(Level().IsDirty());
    dropOn(moss, tree);
    EXPECT_EQ(moss->GetParent(), tree);
    // The whole branch moves: Spore keeps Moss as its parent and is not handed over to Rock or
    // Tree.
    EXPECT_EQ(spore->GetParent(), moss);
    EXPECT_TRUE(Level().IsDirty());
}

TEST_F(SpaceTabTest, ARenameNeverTakesAnEmptyNameOrOneOfAnExistingLevel)
{
    // Old Mine is not among the listed names, so this file alone makes it taken. Cave is the
    // opposite case, listed but without a file.
    std::ofstream(ConfigFolder() / "Level - Old Mine.json") << "{}";
    ShowPanel(1);
    ASSERT_EQ(Named("Current Space").size(), 1u);
    EXPECT_EQ(static_cast<EditorTextInput*>(Named("Current Space")[0])->GetText(), "Forest");

    // Each name is refused for its own reason, and the line tells which check stopped it.
    struct Case {
        const char* name;
        const char* line;
    } refused[] = {
        {"", "Error: Space has no name. Cannot rename space."},
        {"Cave", "Error: This space name is already taken."},
        {"Old Mine", "Error: This space name is already taken."},
        {"../Forest", "Error: A space name cannot name a folder. Cannot rename space."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Activate(RenameCurrentSpaceCall, "Current Space", c.name);
        EXPECT_EQ(Space().GetName(), "Forest");
        EXPECT_EQ(NewestLine(), c.line);
    }
    EXPECT_FALSE(Level().IsDirty());

    // The project starts on this space: it goes on starting on it under its new name.
    Properties().startLevel_ = "Forest";
    // Cleared so that the flag checked at the end shows that this rename changed the project,
    // through the start level that had to follow the new name.
    editor_->Context().serialization->Find(SerializerNames::Project)->SetDirty(false);
    Activate(RenameCurrentSpaceCall, "Current Space", "Glade");
    EXPECT_EQ(Space().GetName(), "Glade");
    // The new name takes the place of the old one, so the list stays at two names. Comparing sets
    // keeps the order out of it.
    EXPECT_EQ(Properties().spaceNames_, (std::unordered_set<std::string>{"Glade", "Cave"}));
    EXPECT_TRUE(Level().IsDirty());
    EXPECT_EQ(Properties().GetStartLevel(), "Glade");
    EXPECT_TRUE(editor_->Context().serialization->IsDirty(SerializerNames::Project));
}

TEST_F(SpaceTabTest, CreatingASpaceRefusesTheUnnamedNameAndOneTaken)
{
    GameObject* rock = Add(Space(), "Rock");
    // Creating takes two steps, as in the window: the first call keeps the typed name, the second
    // uses it. The second passes an empty text, so the name can only come from the first.
    const auto create = [&](const std::string& name) {
        Activate(SetNewSpaceNameCall, "Space Name Input", name);
        EXPECT_FALSE(Level().IsDirty()) << "a name typed for a new space is no edit";
        Activate(CreateSpaceCall, "New Space");
    };
    // Space is the name an unnamed level goes by, so a real space may not take it.
    create("Space");
    EXPECT_EQ(NewestLine(), "Warning: Space is named Space. Don't name it Space.");
    create("Cave");
    EXPECT_EQ(NewestLine(), "Error: This space name is already taken.");
    EXPECT_EQ(Space().GetName(), "Forest");
    // The name is checked before the level is emptied; a refused name must cost the user no
    // objects.
    EXPECT_FALSE(rock->IsMarkedForDestruction());
}

// Creating a space leaves the level being edited: with edits it asks, as loading one does, whether to save
// them first. The new space is the emptied level under its name, listed only once a save writes its file.
TEST_F(SpaceTabTest, CreatingASpaceAsksBeforeSavingTheLevelLeftAndListsItOnceWritten)
{
    // A save is refused without a start level and a game title, so both are set for the cases that
    // answer yes.
    Properties().startLevel_ = "Forest";
    engine_->SerializedGameTitle() = "Idrazel";
    struct Case {
        bool edited;
        const char* answer;
        bool created;
        bool leftSaved;
    };
    // Only an edited level answered with cancel stops the creation. The last case also has cancel
    // as its answer but is clean: no question is asked, and the space is created all the same.
    const Case cases[] = {
        {true, "yes", true, true},
        {true, "no", true, false},
        {true, "cancel", false, false},
        {false, "cancel", true, false},
    };
    const std::filesystem::path forestFile = ConfigFolder() / "Level - Forest.json";
    const std::filesystem::path gladeFile = ConfigFolder() / "Level - Glade.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edited ? "edited, " : "clean, ") + c.answer);
        // Removed for every case, so that a file found afterwards was written by this case and not
        // by one before it.
        std::filesystem::remove(forestFile);
        std::filesystem::remove(gladeFile);
        ShowLevelNamed("Forest");
        // An accepted case ends with a save that lists Glade, which would make the name taken in
        // the next one.
        Properties().spaceNames_ = {"Forest", "Cave"};
        GameObject* rock = Add(Space(), "Rock");
        // Gives the undo stack something about the old level, which must be gone once the new
        // space is shown.
        RecordMove(rock);
        Level().SetDirty(c.edited);
        Answer(c.answer);
        Activate(SetNewSpaceNameCall, "Space Name Input", "Glade");
        Activate(CreateSpaceCall, "New Space");

        EXPECT_EQ(std::filesystem::exists(forestFile), c.leftSaved);
        EXPECT_FALSE(Properties().spaceNames_.contains("Glade"));
        EXPECT_FALSE(std::filesystem::exists(gladeFile));
        // After a cancel the old level has to be exactly as before, and the checks below, on the
        // new space, do not apply.
        if (!c.created) {
            EXPECT_EQ(Space().GetName(), "Forest");
            EXPECT_FALSE(rock->IsMarkedForDestruction());
            continue;
        }
        EXPECT_EQ(Space().GetName(), "Glade");
        EXPECT_EQ(editor_->Context().selection.Get(), nullptr);
        EXPECT_EQ(editor_->Context().undoRedo->Size(), 0u);
        // The new space starts out dirty although it is empty, since nothing on disk holds it yet.
        EXPECT_TRUE(Level().IsDirty());
        Frame();
        EXPECT_EQ(Space().FindChild("Rock"), nullptr);

        // Quitting now would leave no listed space without a file; the next save writes it and lists it.
        ASSERT_TRUE(editor_->Context().driver.SaveProject("", EditorEngine::EditorProject));
        EXPECT_TRUE(std::filesystem::exists(gladeFile));
        EXPECT_TRUE(Properties().spaceNames_.contains("Glade"));
    }
}

TEST_F(SpaceTabTest, LoadingOverADirtyLevelAsksFirst)
{
    Add(Space(), "Rock");
    // Bat stands only in this file, so finding it later proves that the file was read and the
    // space not merely renamed.
    std::ofstream(ConfigFolder() / "Level - Cave.json") << R"({ "~~Space": "Cave", "Bat1": { "~~Name": "Bat" } })";
    Level().SetDirty(true);

    Answer("cancel");
    Activate(LoadSpaceCall, "Cave");
    EXPECT_EQ(Space().GetName(), "Forest");
    EXPECT_NE(Space().FindChild("Rock"), nullptr);

    // "Yes" saves first; without a start level and a game title the save is refused, and nothing is loaded.
    Answer("yes");
    Activate(LoadSpaceCall, "Cave");
    EXPECT_EQ(Space().GetName(), "Forest");
    EXPECT_EQ(NewestLine(), "Error: The space was not saved, so Cave was not loaded.");

    Answer("no");
    Activate(LoadSpaceCall, "Cave");
    Frame();
    // With no, the edits are dropped: Rock is gone, Forest got no file, and the level just loaded
    // counts as clean.
    EXPECT_EQ(Space().GetName(), "Cave");
    EXPECT_EQ(Space().FindChild("Rock"), nullptr);
    EXPECT_NE(Space().FindChild("Bat"), nullptr);
    EXPECT_FALSE(Level().IsDirty());
    EXPECT_EQ(Properties().spacePanel_, 1);
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder() / "Level - Forest.json"));

    // A clean level is left without a question.
    Answer("cancel");
    // Were a question asked here, cancel would keep Cave. Forest has no file at this point, as
    // checked above, and the space still takes its name.
    Activate(LoadSpaceCall, "Forest");
    EXPECT_EQ(Space().GetName(), "Forest");
}

TEST_F(SpaceTabTest, DeletingASpaceForgetsItsNameAndKeepsItsFile)
{
    std::ofstream(ConfigFolder() / "Level - Cave.json") << "{}";
    GameObject* rock = Add(Space(), "Rock");
    editor_->Context().selection.Set(rock);
    Answer("yes");
    Activate(DeleteSpaceCall, "Cave");
    EXPECT_FALSE(Properties().spaceNames_.contains("Cave"));
    EXPECT_TRUE(std::filesystem::exists(ConfigFolder() / "Level - Cave.json"));
    // Cave is not the level shown, so deleting it must leave the current objects and the selection
    // alone. Deleting Forest, the one shown, clears the selection below.
    EXPECT_EQ(editor_->Context().selection.Get(), rock);
    EXPECT_EQ(Properties().spacePanel_, 0);

    Activate(DeleteSpaceCall, "Forest");
    EXPECT_EQ(editor_->Context().selection.Get(), nullptr);
    EXPECT_FALSE(Properties().spaceNames_.contains("Forest"));
}

// A deleted space stays deleted: the editor leaves it for the start level, else the first space listed, else
// an empty unnamed level, and a project that started on it starts on the space shown; the next save lists
// neither it nor the unnamed level, and its file stays on disk.
TEST_F(SpaceTabTest, ADeletedSpaceStaysDeletedAfterTheNextSave)
{
    engine_->SerializedGameTitle() = "Idrazel";
    struct Case {
        const char* deleted;
        std::unordered_set<std::string> spaces;
        const char* startLevel;
        const char* shown; // the level shown afterwards
        const char* startAfter;
    };
    // In the first case the start level, Mine, is still listed and is shown. In the second the
    // start level is the deleted one, so Cave, first by name of Cave and Mine, takes over both
    // roles. In the third no name is left, which gives the unnamed level and an empty start level.
    // In the last Cave is not the level shown, so Forest stays and only the start level changes.
    const Case cases[] = {
        {"Forest", {"Forest", "Mine", "Cave"}, "Mine", "Mine", "Mine"},
        {"Forest", {"Forest", "Mine", "Cave"}, "Forest", "Cave", "Cave"},
        {"Forest", {"Forest"}, "Forest", "Space", ""},
        {"Cave", {"Forest", "Cave"}, "Cave", "Forest", "Forest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deleted) + " starting on " + c.startLevel);
        // Written anew for each case because the saves below can change them. Every level holds a
        // bat named after it, which tells the loaded files apart.
        for (const char* level : {"Forest", "Mine", "Cave"}) {
            std::ofstream(ConfigFolder() / ("Level - " + std::string(level) + ".json"))
                << R"({ "~~Space": ")" << level << R"(", "Bat1": { "~~Name": "Bat in )" << level << R"(" } })";
        }
        // Without this, the project text read at the end could come from an earlier case.
        std::filesystem::remove(ConfigFolder() / "Project.proj");
        ShowLevelNamed("Forest");
        Add(Space(), "Rock");
        Level().SetDirty(true);
        Properties().spaceNames_ = c.spaces;
        Properties().startLevel_ = c.startLevel;
        Answer("yes");
        Activate(DeleteSpaceCall, c.deleted);
        Frame();

        EXPECT_EQ(Space().GetName(), c.shown);
        EXPECT_FALSE(Properties().spaceNames_.contains(c.deleted));
        EXPECT_EQ(Properties().GetStartLevel(), c.startAfter);
        const std::string shown = c.shown;
        // When Forest stays on screen nothing is loaded, so Rock and the edits remain and these
        // checks would not hold.
        if (shown != "Forest") {
            EXPECT_EQ(Space().FindChild("Rock"), nullptr);
            EXPECT_FALSE(Level().IsDirty());
            // Compares two truths: a named level must have its own bat, as Mine has "Bat in Mine",
            // and the unnamed level must have none.
            EXPECT_EQ(Space().FindChild("Bat in " + shown) != nullptr, shown != "Space");
        }
        EXPECT_TRUE(editor_->Context().serialization->IsDirty(SerializerNames::Project));

        editor_->Context().driver.SaveProject("", EditorEngine::EditorProject);
        EXPECT_FALSE(Properties().spaceNames_.contains(c.deleted));
        EXPECT_FALSE(Properties().spaceNames_.contains("Space"));
        EXPECT_TRUE(std::filesystem::exists(ConfigFolder() / ("Level - " + std::string(c.deleted) + ".json")));
        // The third case is left with no start level, and its project file is not read.
        if (*c.startAfter != '\0') {
            const std::string project = ReadFile(ConfigFolder() / "Project.proj");
            // The quotes are part of the search, so only the whole name counts, not a longer text
            // that contains it.
            EXPECT_EQ(project.find('"' + std::string(c.deleted) + '"'), std::string::npos) << project;
        }
    }
}

// A renamed space may take its old name back, although that file is still on disk, and so may any name the
// level was shown or saved under since it was loaded; the file of another level is never taken.
TEST_F(SpaceTabTest, ARenameCanBeTakenBackButNeverTakesAnotherLevelsFile)
{
    Properties().startLevel_ = "Forest";
    engine_->SerializedGameTitle() = "Idrazel";
    // Gives Forest a file of its own, so that taking the name back meets an existing file that
    // belongs to this very level.
    std::ofstream(ConfigFolder() / "Level - Forest.json") << R"({ "~~Space": "Forest" })";
    std::ofstream(ConfigFolder() / "Level - Old Mine.json") << "{}";
    struct Step {
        const char* name;
        bool save; // after the rename
        const char* shown;
    };
    // Glade is saved, which writes its file, and Forest may still be taken back. Old Mine is
    // refused and leaves Forest. Glade is allowed again because this level was saved under it. The
    // last step, Cave, is refused as the name of another listed space.
    const Step steps[] = {
        {"Glade", true, "Glade"},  {"Forest", false, "Forest"},          {"Old Mine", false, "Forest"},
        {"Glade", false, "Glade"}, {"Misty Peaks", true, "Misty Peaks"}, {"Forest", true, "Forest"},
        {"Cave", false, "Forest"},
    };
    // For an accepted step the name shown is the one asked for; for a refused one it is the name
    // from the step before.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Activate(RenameCurrentSpaceCall, "Current Space", step.name);
        EXPECT_EQ(Space().GetName(), step.shown);
        if (step.save) {
            ASSERT_TRUE(editor_->Context().driver.SaveProject("", EditorEngine::EditorProject));
        }
    }
    // The refused rename must not have let any of the later saves write over the other level's
    // file.
    EXPECT_EQ(ReadFile(ConfigFolder() / "Level - Old Mine.json"), "{}");
    EXPECT_TRUE(Properties().spaceNames_.contains("Forest"));
    // Glade's file is still on disk, yet the list holds only the name the level has now.
    EXPECT_FALSE(Properties().spaceNames_.contains("Glade"));

    // A level loaded afresh owns only its own file.
    Answer("no");
    Activate(LoadSpaceCall, "Cave");
    // The same name was allowed twice above. After loading Cave, the file written for Glade
    // belongs to another level, so it is refused although Glade is not listed.
    Activate(RenameCurrentSpaceCall, "Current Space", "Glade");
    EXPECT_EQ(Space().GetName(), "Cave");
    EXPECT_EQ(NewestLine(), "Error: This space name is already taken.");
}
