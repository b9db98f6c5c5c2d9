// The Archetypes tab in the running editor: its two pages, the archetypes made from the selection with their
// names, deleting archetypes (the selection, the kits, the quick bar, the name given free again), overwriting,
// placing copies and the kits.
#include "EditorUI/Properties/ArchetypesTab.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorSession.h"
#include "support/WidgetLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

using KestrinTest::FindNamed;
using KestrinTest::FindShowing;
using KestrinTest::NewestLine;
using KestrinTest::ShownTexts;

// The side bar's twelve icons come first in the tab's list.
constexpr std::size_t SideBar = 12;

class ArchetypesTabTest : public KestrinTest::EditorSession {
protected:
    void SetUp() override
    {
        EditorSession::SetUp();
        environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
        ASSERT_NO_FATAL_FAILURE(Start());
        RunFrame();
    }

    EditorPropertiesWindow& Properties() const { return *editor_->Context().propertiesWindow; }
    ArchetypeTable& Table() const { return engine_->Archetypes(); }

    // An object of the level, selected.
    GameObject* SelectNew(const std::string& name)
    {
        GameObject* object = engine_->GetSpace()->AddChild(new GameObject(name));
        editor_->Context().selection.Select(object);
        return object;
    }

    // The tab on the page, built.
    void ShowPage(ActivateFunction page)
    {
        page(editor_->Context());
        RunFrame();
    }

    // Presses the widget showing `text`: its activation, as a release over it gives.
    void Press(const std::string& text, std::size_t skip = 0)
    {
        EditorUI* widget = FindShowing(Properties().archetypesList_, text, skip);
        ASSERT_NE(widget, nullptr) << text;
        widget->Activate();
    }

    // The "Delete" of the archetype row showing `name`: the widget four after the name's label.
    void PressOnRow(const std::string& name, const std::string& button)
    {
        ShowPage(ArchetypesModeCall);
        const WidgetList& list = Properties().archetypesList_;
        const auto label = std::find_if(list.begin(), list.end(), [&](EditorUI* widget) {
            return widget->Type() == EditorUI::TextKind && KestrinTest::ShownText(*widget) == name;
        });
        ASSERT_NE(label, list.end()) << name;
        for (auto it = label + 1; it != list.end() && it <= label + 4; ++it) {
            if (KestrinTest::ShownText(**it) == button) {
                (*it)->Activate();
                return;
            }
        }
        FAIL() << "no " << button << " on the row of " << name;
    }

    std::string Newest() const
    {
        return NewestLine(editor_->Context()) ? NewestLine(editor_->Context())->Text() : std::string();
    }
    int NewestColour() const { return NewestLine(editor_->Context()) ? NewestLine(editor_->Context())->Colour() : -1; }

    // The archetype's "Edit": the object editor shows its prototype.
    void EditPrototype(const std::string& name)
    {
        editor_->Context().activation.SetName(name);
        EditArchetypeCall(editor_->Context());
        RunFrame();
    }

    // The message lines that `act` pushed, oldest first.
    std::vector<std::string> LinesTold(const std::function<void()>& act)
    {
        const std::string mark = "-- before --";
        editor_->Context().messages.Push(EditorColours::White, mark);
        act();
        std::vector<std::string> told;
        for (const EditorUI* line : editor_->Context().messageWindow->Lines()) {
            const std::string text = static_cast<const EditorText*>(line)->Text();
            if (text == mark)
                break;
            told.insert(told.begin(), text);
        }
        return told;
    }

    bool QuickBarShows(const std::string& text) const
    {
        const std::vector<std::string> texts = ShownTexts(editor_->Context().quickWindow->Widgets());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The kits page's button `text` of the kit `kit`.
    void PressForKit(const std::string& text, const std::string& kit)
    {
        for (EditorUI* widget : Properties().archetypesList_) {
            if (widget->Type() == EditorUI::ButtonKind && widget->GetName() == kit &&
                KestrinTest::ShownText(*widget) == text) {
                widget->Activate();
                return;
            }
        }
        FAIL() << "no " << text << " for " << kit;
    }
};

TEST_F(ArchetypesTabTest, AFreshProjectListsTheSquareAndTheDefaultKitWithoutDelete)
{
    ShowPage(ArchetypesModeCall);
    const WidgetList& list = Properties().archetypesList_;
    EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::ArchetypesTab);
    EXPECT_EQ(ShownTexts(list, SideBar),
              (std::vector<std::string>{"Archetypes/Kits", "Archetypes", "Kits", "Archetypes Editor", "Square", "Add",
                                        "Edit", "Quickify"}));
    EXPECT_EQ(Properties().rowCount_, 10);
    const int w = Properties().Width();
    const int q = (3 * (w / 4)) / 4;
    const EditorUI* quickify = FindShowing(list, "Quickify");
    ASSERT_NE(quickify, nullptr);
    EXPECT_EQ(quickify->Position(), glm::vec2(w / 4 + 2 * q, 225));
    EXPECT_EQ(quickify->Size(), glm::vec2(q, 25));
    EXPECT_EQ(quickify->row_, 9);
    EXPECT_EQ(quickify->GetName(), "Square");
    EXPECT_EQ(quickify->GetGroup(), "Square");

    ShowPage(KitsModeCall);
    EXPECT_EQ(ShownTexts(Properties().archetypesList_, SideBar),
              (std::vector<std::string>{"Archetypes/Kits", "Archetypes", "Kits", "Kits Editor", "Create Kit", "",
                                        "Default", "Use"}));
    EXPECT_EQ(Properties().rowCount_, 12);
}

// "New Archetype" on an object named like an archetype renames it "<name> Copy"; when that archetype exists
// too, a red line says so and nothing changes.
TEST_F(ArchetypesTabTest, NewArchetypeNamesTheCopyAndRefusesACopyThatExists)
{
    GameObject* tree = SelectNew("Tree");
    NewArchetypeCall(editor_->Context());
    ASSERT_NE(GetArchetype(editor_->Context(), "Tree"), nullptr);
    EXPECT_NE(GetArchetype(editor_->Context(), "Tree"), tree) << "the archetype is a copy";
    EXPECT_EQ(Newest(), "Created archetype Tree");
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Archetypes));

    NewArchetypeCall(editor_->Context());
    EXPECT_EQ(tree->GetName(), "Tree Copy");
    ASSERT_NE(GetArchetype(editor_->Context(), "Tree Copy"), nullptr);
    EXPECT_EQ(GetArchetype(editor_->Context(), "Tree Copy")->GetName(), "Tree Copy");
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Level)) << "the level's object was renamed";

    tree->SetName("Tree");
    const std::size_t entries = Table().size();
    NewArchetypeCall(editor_->Context());
    EXPECT_EQ(Newest(), "Error: An archetype named \"Tree Copy\" already exists");
    EXPECT_EQ(NewestColour(), EditorColours::Red);
    EXPECT_EQ(tree->GetName(), "Tree");
    EXPECT_EQ(Table().size(), entries);

    SelectNew("Square");
    NewArchetypeCall(editor_->Context());
    EXPECT_EQ(Newest(), "Error: Cannot create archetype with name \"Square\"");
    EXPECT_EQ(Table().size(), entries);
}

// An archetype's name names its file: a prototype's name box renames it only when the name is ended
// (Return), never at a keystroke, and only to a name that is one plain file name and no other archetype's;
// a refused name leaves the stored one, which the box shows again. "New Archetype" takes the same names.
TEST_F(ArchetypesTabTest, ArchetypeNamesAreCheckedWhenTheNameIsEnded)
{
    SelectNew("Projectile");
    NewArchetypeCall(editor_->Context());
    SelectNew("FallingPlatform");
    NewArchetypeCall(editor_->Context());
    GameObject* projectile = GetArchetype(editor_->Context(), "Projectile");
    ASSERT_NE(projectile, nullptr);

    struct Case {
        std::string name;
        std::vector<std::string> refusal; // the red line and, for a name that cannot name a file, the help
    };
    const std::string help = "   Help: An archetype's name is its file's name: no / or \\, no control "
                             "characters, not . or .., at most 238 characters.";
    const std::string longName(300, 'a');
    const Case cases[] = {
        {"", {"Error: An archetype needs a name."}},
        {"a/b", {"Error: \"a/b\" cannot name an archetype's file.", help}},
        {"x\\y", {"Error: \"x\\y\" cannot name an archetype's file.", help}},
        {"../escape", {"Error: \"../escape\" cannot name an archetype's file.", help}},
        {longName, {"Error: \"" + longName + "\" cannot name an archetype's file.", help}},
        {"FallingPlatform", {"Error: An archetype named \"FallingPlatform\" already exists"}},
        {"Bolt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        GameObject* prototype = GetArchetype(editor_->Context(), "Projectile");
        ASSERT_EQ(prototype, projectile);
        EditPrototype("Projectile");
        auto* box =
            static_cast<EditorTextInput*>(FindNamed(Properties().propertiesList_, EditorUI::TextInputKind, "Name"));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetText(), "Projectile");
        editor_->Context().focus.Set(box->Ref<EditorTextInput>());
        engine_->Serializers()->Find(SerializerNames::Archetypes)->SetDirty(false);

        box->SelectAll();
        box->DeleteBackward();
        for (char letter : c.name)
            box->InsertText(-1, true, std::string(1, letter));
        RunFrame();
        EXPECT_EQ(prototype->GetName(), "Projectile") << "a keystroke renames no archetype";
        EXPECT_EQ(box->GetText(), c.name);

        EXPECT_EQ(LinesTold([&] { box->OnEnter(nullptr); }), c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(prototype->GetName(), "Bolt");
            EXPECT_EQ(box->GetText(), "Bolt");
            EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Archetypes));
        } else {
            EXPECT_EQ(prototype->GetName(), "Projectile");
            EXPECT_EQ(box->GetText(), "Projectile") << "the box shows the stored name";
            EXPECT_FALSE(engine_->Serializers()->IsDirty(SerializerNames::Archetypes));
        }
    }

    // A name typed and left (the focus goes elsewhere) is ended too: it is checked and taken then.
    EditPrototype("Bolt");
    auto* box = static_cast<EditorTextInput*>(FindNamed(Properties().propertiesList_, EditorUI::TextInputKind, "Name"));
    ASSERT_NE(box, nullptr);
    editor_->Context().focus.Set(box->Ref<EditorTextInput>());
    box->cursor_ = 4;
    box->InsertText(-1, true, "s");
    RunFrame();
    EXPECT_EQ(projectile->GetName(), "Bolt");
    editor_->Context().focus.Reset();
    RunFrame();
    EXPECT_EQ(projectile->GetName(), "Bolts");

    // "New Archetype" refuses the same names and changes nothing.
    for (const std::string& name : {std::string(""), std::string("a/b"), std::string("../escape"), longName}) {
        SCOPED_TRACE(name.substr(0, 20));
        GameObject* object = SelectNew(name);
        const std::size_t entries = Table().size();
        NewArchetypeCall(editor_->Context());
        EXPECT_EQ(Table().size(), entries);
        EXPECT_EQ(object->GetName(), name);
        EXPECT_EQ(NewestColour(), name.empty() ? EditorColours::Red : EditorColours::Purple);
    }
}

// A deleted archetype's name is free again, and its buttons leave the kits and the quick bar at once.
TEST_F(ArchetypesTabTest, ADeletedArchetypeLeavesTheQuickBarAndItsNameCanBeUsedAgain)
{
    SelectNew("Tree");
    NewArchetypeCall(editor_->Context());
    PressOnRow("Tree", "Quickify");
    EXPECT_TRUE(QuickBarShows("Tree"));
    // An older entry of the same prototype, under the name it had when it was added.
    KitManager& kits = *editor_->Context().kitManager;
    kits.CreateKit("Forest");
    kits.SetCurrentKit("Forest");
    kits.AddArchetypeToCurrentKit(GetArchetype(editor_->Context(), "Tree"));
    kits.SetCurrentKit(KitManager::DefaultKit);

    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "no");
    PressOnRow("Tree", "Delete");
    EXPECT_NE(GetArchetype(editor_->Context(), "Tree"), nullptr) << "the question was declined";

    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    PressOnRow("Tree", "Delete");
    EXPECT_EQ(GetArchetype(editor_->Context(), "Tree"), nullptr);
    EXPECT_FALSE(QuickBarShows("Tree"));
    for (const auto& [name, kit] : kits.Kits())
        EXPECT_EQ(kit->Archetypes().count("Tree"), 0u) << name;
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Archetypes));
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Kits));
    RunFrame();
    EXPECT_EQ(FindShowing(Properties().archetypesList_, "Tree"), nullptr);

    GameObject* again = SelectNew("Tree");
    again->GetComponent<Transform>()->SetScale({7.0f, 8.0f});
    NewArchetypeCall(editor_->Context());
    GameObject* reborn = GetArchetype(editor_->Context(), "Tree");
    ASSERT_NE(reborn, nullptr);
    EXPECT_EQ(reborn->GetComponent<Transform>()->GetScale(), glm::vec2(7.0f, 8.0f));
    EXPECT_EQ(again->GetName(), "Tree") << "the name was free: no copy name";
}

// The file of a deleted archetype goes with the next save, so the archetype does not come back with the
// project.
TEST_F(ArchetypesTabTest, TheNextSaveRemovesADeletedArchetypesFile)
{
    Properties().startLevel_ = "Main Menu";
    engine_->SerializedGameTitle() = "Kestrin Test Project";
    SelectNew("Tree");
    NewArchetypeCall(editor_->Context());
    ASSERT_TRUE(editor_->Context().driver.SaveProject("", EditorEngine::EditorProject));
    const auto file = ConfigFolder() / "Archetype - Tree.arch";
    ASSERT_TRUE(std::filesystem::exists(file));

    PressOnRow("Tree", "Delete");
    ASSERT_TRUE(editor_->Context().driver.SaveProject("", EditorEngine::EditorProject));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// "Edit" makes the prototype itself the selection; deleting that archetype drops the selection, and the
// editor's frames go on without it.
TEST_F(ArchetypesTabTest, DeletingTheEditedPrototypeDropsTheSelection)
{
    SelectNew("Tree");
    NewArchetypeCall(editor_->Context());
    PressOnRow("Tree", "Edit");
    GameObject* prototype = GetArchetype(editor_->Context(), "Tree");
    EXPECT_EQ(editor_->Context().selection.Get(), prototype);
    EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::PropertiesTab);
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Archetypes)) << "edits of the prototype are saved";
    RunFrame();

    PressOnRow("Tree", "Delete");
    EXPECT_EQ(editor_->Context().selection.Get(), nullptr);
    EXPECT_TRUE(Properties().propertiesList_.empty());
    RunFrame();
    RunFrame();
    EXPECT_EQ(editor_->Context().selection.Get(), nullptr);
}

// Overwriting with the prototype itself as the selection changes nothing; a level object's settings
// overwrite the prototype of its name.
TEST_F(ArchetypesTabTest, OverwritingThePrototypeWithItselfDoesNothing)
{
    GameObject* tree = SelectNew("Tree");
    tree->GetComponent<Transform>()->SetScale({3.0f, 2.0f});
    tree->AddComponent<Sprite>()->SetTint(0.5f, 0.25f, 1.0f, 1.0f);
    NewArchetypeCall(editor_->Context());
    GameObject* prototype = GetArchetype(editor_->Context(), "Tree");
    PressOnRow("Tree", "Edit");
    ASSERT_EQ(editor_->Context().selection.Get(), prototype);
    OverwriteArchetypeCall(editor_->Context());
    EXPECT_EQ(GetArchetype(editor_->Context(), "Tree"), prototype);
    EXPECT_EQ(prototype->GetName(), "Tree");
    EXPECT_EQ(prototype->GetComponent<Transform>()->GetScale(), glm::vec2(3.0f, 2.0f));
    ASSERT_NE(prototype->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(prototype->GetComponent<Sprite>()->GetTint(), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(NewestColour(), EditorColours::Purple);

    editor_->Context().selection.Select(tree);
    tree->GetComponent<Transform>()->SetScale({9.0f, 9.0f});
    OverwriteArchetypeCall(editor_->Context());
    EXPECT_EQ(GetArchetype(editor_->Context(), "Tree"), prototype);
    EXPECT_EQ(prototype->GetComponent<Transform>()->GetScale(), glm::vec2(9.0f, 9.0f));
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Kits));

    // "New Archetype" on the prototype makes "Tree Copy" and leaves the prototype its name.
    editor_->Context().selection.Select(prototype);
    NewArchetypeCall(editor_->Context());
    EXPECT_EQ(prototype->GetName(), "Tree");
    ASSERT_NE(GetArchetype(editor_->Context(), "Tree Copy"), nullptr);
    EXPECT_NE(GetArchetype(editor_->Context(), "Tree Copy"), prototype);
}

TEST_F(ArchetypesTabTest, AddPlacesACopyAtTheCameraInFrontOfTheLevel)
{
    GameObject* tree = SelectNew("Tree");
    tree->GetComponent<Transform>()->SetTranslation({100.0f, 200.0f, 7.0f});
    NewArchetypeCall(editor_->Context());
    engine_->GetCamera()->GetComponent<Transform>()->SetTranslation({30.0f, -20.0f, 15.0f});
    const std::size_t children = engine_->GetSpace()->GetChildren().size();
    PressOnRow("Tree", "Add");
    ASSERT_EQ(engine_->GetSpace()->GetChildren().size(), children + 1);
    const GameObject* copy = engine_->GetSpace()->GetChildren().back();
    EXPECT_EQ(copy->GetName(), "Tree");
    EXPECT_EQ(copy->GetComponent<Transform>()->GetTranslation(), glm::vec3(30.0f, -20.0f, 1.0f));
    EXPECT_EQ(Newest(), "Added new archetype");
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Level));
}

TEST_F(ArchetypesTabTest, KitsAreCreatedWithTheirNameBoxUsedAndDeleted)
{
    ShowPage(KitsModeCall);
    const auto typeName = [&](const std::string& text) {
        auto* box =
            static_cast<EditorTextInput*>(FindNamed(Properties().archetypesList_, EditorUI::TextInputKind, "Kit Name"));
        ASSERT_NE(box, nullptr);
        box->SetValue(text);
    };
    for (const char* refused : {"", "Default"}) {
        typeName(refused);
        Press("Create Kit");
        EXPECT_EQ(Newest(), std::string("Error: Cannot name kit \"") + refused + "\"");
        EXPECT_EQ(NewestColour(), EditorColours::Red);
    }
    EXPECT_EQ(editor_->Context().kitManager->Kits().size(), 1u);

    // Return in the box presses "Create Kit".
    typeName("Enemies");
    FindNamed(Properties().archetypesList_, EditorUI::TextInputKind, "Kit Name")->OnEnter(Properties().GetWindow());
    ASSERT_NE(editor_->Context().kitManager->FindKit("Enemies"), nullptr);
    RunFrame();
    EXPECT_NE(FindShowing(Properties().archetypesList_, "Enemies"), nullptr);

    PressForKit("Use", "Enemies");
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->GetName(), "Enemies");
    EXPECT_EQ(editor_->Context().quickWindow->GetCurrentKit()->GetName(), "Enemies");
    PressForKit("Delete", "Enemies");
    EXPECT_EQ(editor_->Context().kitManager->FindKit("Enemies"), nullptr);
    EXPECT_EQ(editor_->Context().kitManager->GetCurrentKit()->GetName(), KitManager::DefaultKit);
    EXPECT_EQ(editor_->Context().quickWindow->GetCurrentKit()->GetName(), KitManager::DefaultKit);
}

TEST_F(ArchetypesTabTest, ANullObjectCannotBecomeAnArchetype)
{
    EXPECT_THROW(AddObjectToArchetypeList(editor_->Context(), nullptr), EditorException);
}

} // namespace
} // namespace KestrinEngine
