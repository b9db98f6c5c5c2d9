// Which save categories the running editor marks dirty: nothing at start-up, with a project of every file,
// and for each edit of saved data the category that holds it (with the project and game-start files), while
// actions that change nothing saved mark nothing.
#include "Core/ArchetypeManager.h"
#include "Core/GameObject.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/ArchetypesTab.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/GameStartPickers.h"
#include "EditorUI/Properties/SpaceTab.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorKeyMap.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorSession.h"
#include "support/UndoRecords.h"
#include "support/WidgetLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

using namespace KestrinEngine;

namespace {

namespace Names = SerializerNames;
using Categories = std::set<std::string>;

// Runs a started editor over a small project written to the session's folder and reads back which
// categories are marked. A test clears the marks, makes one edit through the editor's own calls or
// events, and compares the whole set from Dirty() with the one expected, so a mark too many fails
// as surely as a mark missing.
class SaveMarksTest : public KestrinTest::EditorSession {
protected:
    // The project, kit and window files have to be on disk before Start(), so that the editor
    // starts with them present.
    void SetUp() override
    {
        EditorSession::SetUp();
        folder_.Write("Resources/Config/Project.proj", R"({ "Game Title": "Idrazel", "Project Name": "Idrazel",
            "Spaces": [ "Main Menu" ], "Version Number": 0, "ZInitial Level": "Main Menu" })");
        folder_.Write("Resources/Config/Kits.kit", R"({ "Default": { "Square": "Square" }, "Rocks": {} })");
        // The window's name serves twice, in the file name and as the JSON key: "Quick Window"
        // gives "Window - Quick Window.winPref" holding { "Quick Window": { ... } }. All four
        // windows get the same 300 x 200 rectangle at (40, 50).
        for (const char* window : {"Properties Window", "Message Window", "Quick Window", "Render Window"})
            folder_.Write(std::string("Resources/Config/Window - ") + window + ".winPref",
                          std::string(R"({ ")") + window + R"(": { "h": 200, "w": 300, "x": 40, "y": 50 } })");
        // A fatal failure inside Start() returns only from Start(); the macro makes SetUp return
        // as well, so no frame runs on an editor that did not start.
        ASSERT_NO_FATAL_FAILURE(Start());
        // A few frames pass before the test body, so a mark set by the first updates, and not only
        // by loading, shows up too.
        for (int frame = 0; frame < 5; ++frame)
            RunFrame();
    }

    SerializationManager& Serializers() const { return *editor_->Context().serialization; }
    EditorPropertiesWindow& Properties() const { return *editor_->Context().propertiesWindow; }

    // Only the names in Names::All are asked, so a category left out of that list would go
    // unnoticed here.
    Categories Dirty() const
    {
        Categories dirty;
        for (const char* category : Names::All)
            if (Serializers().IsDirty(category))
                dirty.insert(category);
        return dirty;
    }
    // A category may have no serializer, for which Find gives null; it is passed over. The method
    // can be const because it changes the serializers and not the fixture.
    void ClearMarks() const
    {
        for (const char* category : Names::All)
            if (SerialObject* serializer = Serializers().Find(category))
                serializer->SetDirty(false);
    }

    // The export page's "Project Name" box, focused, has the text typed into it.
    void TypeProjectName(const std::string& text)
    {
        // The page is chosen before the tab is built, and the search below walks the list as that
        // build left it.
        Properties().exportPage_ = 0;
        Properties().BuildExportTab();
        // The kind is tested before the static_cast, which checks nothing itself. If no box
        // matches, the focus stays where it was and the call below still runs.
        for (EditorUI* widget : Properties().exportList_)
            if (widget->Type() == EditorUI::TextInputKind && widget->GetName() == "Project Name")
                editor_->Context().focus.Set(static_cast<EditorTextInput*>(widget)->Ref<EditorTextInput>());
        // The call receives nothing but the context, so the text and the focus must both be in
        // place before it.
        editor_->Context().activation.SetText(text);
        ProjectNameCall(editor_->Context());
    }

    // The window really stands elsewhere (or not), and the window system says it moved.
    void MoveWindow(SDL_Window* window, int dx)
    {
        // The window is moved for real first because the event built below says only which window
        // moved: its position fields stay zero. With dx 0 the event arrives although the window
        // stands where it was.
        const SDL_Point at = Platform::PositionInParent(window);
        Platform::MoveInParent(window, at.x + dx, at.y);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_MOVED;
        event.window.windowID = SDL_GetWindowID(window);
        // Handed straight to the editor and not queued, so the event is dealt with before the
        // method returns and no frame is needed.
        editor_->HandleEvent(event);
    }

    // A move of the object, recorded as the tools record one.
    void RecordMove(GameObject* object) { KestrinTest::RecordMove(editor_->Context(), *object); }

    // The local object is gone when the method returns, so the pointer given back comes from a
    // lookup by name in the archetype list.
    GameObject* NewPrototype(const std::string& name)
    {
        GameObject object(name);
        AddObjectToArchetypeList(editor_->Context(), &object);
        return GetArchetype(editor_->Context(), name);
    }
};

} // namespace

TEST_F(SaveMarksTest, NothingIsDirtyAfterStartUp)
{
    EXPECT_EQ(Dirty(), Categories{});
}

TEST_F(SaveMarksTest, EachEditMarksTheCategoryThatHoldsIt)
{
    // An edit that counts is expected to mark at least these two; the other edits are expected to
    // mark nothing.
    const Categories project{Names::Project, Names::GameStart};
    // Works on a copy, so project stays as it is for the next case: with({Names::Level}) gives
    // Project, GameStart and Level.
    const auto with = [&](std::initializer_list<const char*> categories) {
        Categories marked = project;
        marked.insert(categories.begin(), categories.end());
        return marked;
    };
    GameObject* rock = engine_->GetSpace()->AddChild(new GameObject("Rock"));
    GameObject* crate = NewPrototype("Crate");
    GameObject* boulder = NewPrototype("Boulder");
    // Boulder is put in a kit and Crate is not, which is why renaming the first is expected to
    // mark the kits as well.
    editor_->Context().kitManager->AddArchetypeToCurrentKit(boulder);

    struct Case {
        const char* edit;
        std::function<void()> make;
        Categories marked;
    };
    // The cases share one editor and their order matters. "Idrazel II" is a change the first time
    // and none the second, the repeated game title uses the text left by the case before it, and
    // the redo needs the move undone just above. Building the array edits nothing; the functions
    // run in the loop below.
    const Case cases[] = {
        {"a new project name typed", [&] { TypeProjectName("Idrazel II"); }, project},
        {"the same project name typed", [&] { TypeProjectName("Idrazel II"); }, {}},
        {"a new game title",
         [&] {
             editor_->Context().activation.SetText("Idrazel Returns");
             GameTitleCall(editor_->Context());
         },
         project},
        {"the same game title", [&] { GameTitleCall(editor_->Context()); }, {}},
        {"the start level chosen again",
         [&] {
             // "Main Menu" is already the initial level in the project file written by SetUp, so
             // choosing it changes nothing.
             editor_->Context().activation.SetText("Main Menu");
             StartLevelCall(editor_->Context());
         },
         {}},
        {"a new space's name typed",
         [&] {
             editor_->Context().activation.SetText("Glade");
             SetNewSpaceNameCall(editor_->Context());
         },
         {}},
        {"a prototype opened in the object editor",
         [&] {
             // The prototype to open is passed by the activation's name here, not by its text as
             // in the cases above.
             editor_->Context().activation.SetName("Crate");
             EditArchetypeCall(editor_->Context());
         },
         {}},
        {"a level object renamed", [&] { RenameObject(editor_->Context(), *rock, "Stone"); }, with({Names::Level})},
        {"a prototype renamed", [&] { RenameObject(editor_->Context(), *crate, "Box"); }, with({Names::Archetypes})},
        {"a prototype in a kit renamed", [&] { RenameObject(editor_->Context(), *boulder, "Pebble"); },
         with({Names::Archetypes, Names::Kits})},
        {"an undo with nothing to undo", [&] { EditorInput::Run(editor_->Context(), {EditorKeyAction::Undo}); }, {}},
        {"a move undone",
         [&] {
             // The move is recorded only now, because the case before needs an undo history that
             // is still empty.
             RecordMove(rock);
             EditorInput::Run(editor_->Context(), {EditorKeyAction::Undo});
         },
         with({Names::Level})},
        {"a move redone", [&] { EditorInput::Run(editor_->Context(), {EditorKeyAction::Redo}); }, with({Names::Level})},
        {"a redo with nothing to redo", [&] { EditorInput::Run(editor_->Context(), {EditorKeyAction::Redo}); }, {}},
        {"a move that changes nothing", [&] { MoveWindow(editor_->Context().quickWindow->GetWindow(), 0); }, {}},
        {"the quick bar moved", [&] { MoveWindow(editor_->Context().quickWindow->GetWindow(), 30); },
         with({Names::QuickWindow})},
        {"the main window moved, and the windows inside it with it",
         [&] { MoveWindow(editor_->Context().backWindow->GetWindow(), 30); },
         with({Names::BackWindow, Names::PropertiesWindow, Names::MessageWindow, Names::QuickWindow,
               Names::RenderWindow})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // Also wipes the marks left by making the rock, the prototypes and the kit entry, so the
        // first case starts clean as well.
        ClearMarks();
        c.make();
        EXPECT_EQ(Dirty(), c.marked);
    }
    // The object editor's member rows, component and script edits mark the category of what they edit.
    EXPECT_STREQ(editor_->Context().saves.CategoryOf(crate), Names::Archetypes);
    // Asked after the renames, so the category has to be found for objects now called "Box" and
    // "Stone".
    EXPECT_STREQ(editor_->Context().saves.CategoryOf(rock), Names::Level);
}

// A prototype may not take another archetype's name: the red line, and the name is kept, so that no two
// prototypes ever write one file. Names no other prototype has are taken, a deleted archetype's too.
TEST_F(SaveMarksTest, APrototypeIsNeverRenamedOntoAnotherArchetype)
{
    GameObject* projectile = NewPrototype("Projectile");
    GameObject* platform = NewPrototype("FallingPlatform");
    NewPrototype("Deleted");
    // Added and then removed, so that the name was once an archetype's but belongs to none when
    // the cases run.
    engine_->GetArchetypes()->RemoveArchetype("Deleted");
    struct Case {
        const char* name;
        bool renamed;
    };
    // The same prototype goes through all the cases: refused twice it is still "Projectile", then
    // it becomes "Deleted", then "Bullet". The last case gives it back its first name, which is
    // free because the prototype itself gave it up.
    const Case cases[] = {
        {"FallingPlatform", false}, {"Square", false}, {"Deleted", true}, {"Bullet", true}, {"Projectile", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker line: after a rename that succeeds it must still be the newest, which shows
        // that no message was written; a refusal puts its error after it.
        editor_->Context().messages.Push(EditorColours::White, std::string("before"));
        // A copy, since the name may change in the next step.
        const std::string before = projectile->GetName();
        EXPECT_EQ(RenameObject(editor_->Context(), *projectile, c.name), c.renamed);
        EXPECT_EQ(projectile->GetName(), c.renamed ? c.name : before);
        EXPECT_EQ(platform->GetName(), "FallingPlatform");
        const EditorText* line = KestrinTest::NewestLine(editor_->Context());
        // Stops the test here, as the line is dereferenced next.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Text(),
                  c.renamed ? "before" : "Error: An archetype named \"" + std::string(c.name) + "\" already exists");
    }
}
