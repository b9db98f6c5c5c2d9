// Adding and removing components in the object editor: the requirement tests over the component list, the
// add and remove actions over object compositions (what is refused with which red line, what is added or
// removed, the sections afterwards), the list laid out again with a fresh chooser, the level's dirty mark,
// and the actions doing nothing when the widgets they need are absent.
#include "EditorUI/Properties/ComponentSections.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Graphics/CameraComponent.h"
#include "support/ObjectEditorSession.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::ObjectEditorSession;

namespace {

class ComponentSectionsTest : public ObjectEditorSession {
protected:
    // What these tests read is the object editor's; the game view beside it is drawn small and without bloom,
    // whose blur passes over 1280 x 720 took most of every frame on software GL.
    void SetUp() override
    {
        ObjectEditorSession::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(engine_->GetCameraComponent(), nullptr);
        engine_->GetCameraComponent()->SetUseBloom(false);
        SDL_SetWindowSize(engine_->Window(), 320, 180);
        Frame();
    }

    // Every widget stands on its row, and the list ends on the "Add Component" chooser, whose row is the
    // window's row count.
    void ExpectLaidOut() const
    {
        for (const EditorUI* widget : Rows())
            EXPECT_EQ(widget->Position().y, 25.0f * static_cast<float>(widget->row_)) << widget->TypeName();
        ASSERT_FALSE(Rows().empty());
        EXPECT_EQ(Rows().back(), ComponentChooser());
        EXPECT_EQ(Properties().rowCount_, ComponentChooser()->row_);
    }
    std::set<std::string> ComponentsOf(const GameObject& object) const
    {
        std::set<std::string> names;
        for (const ComponentSectionType& type : ComponentSectionTypes())
            if (type.present(object))
                names.insert(type.name);
        return names;
    }
};

TEST_F(ComponentSectionsTest, TheTableHoldsTheListsTypesInOrderWithTheirOwnButtons)
{
    const auto types = ComponentSectionTypes();
    ASSERT_EQ(types.size(), 26u);
    EXPECT_STREQ(types.front().name, "Transform");
    EXPECT_STREQ(types[2].name, "SpriteAnimator");
    EXPECT_STREQ(types.back().name, "CreditsSpawner");
    std::set<ActivateFunction> functions;
    for (const ComponentSectionType& type : types) {
        functions.insert(type.toggle);
        functions.insert(type.remove);
        EXPECT_EQ(FindComponentSectionType(type.name), &type);
    }
    EXPECT_EQ(functions.size(), 52u) << "52 distinct section callbacks";
    EXPECT_EQ(FindComponentSectionType("transform"), nullptr);
    EXPECT_EQ(FindComponentSectionType(""), nullptr);
}

TEST_F(ComponentSectionsTest, TheRequirementTestsAgreeWithTheObjectsOwn)
{
    const std::vector<std::vector<std::string>> compositions = {
        {}, {"Sprite"}, {"SoundEmitter"}, {"Sprite", "SoundEmitter"}, {"Sprite", "SpriteAnimator", "ButtonComponent"}};
    for (const auto& composition : compositions) {
        GameObject* object = MakeObject(composition);
        ForEachComponentType([&]<typename C>() {
            EXPECT_EQ(HasDependencies<C>(*object), object->HasDependencies<C>()) << ComponentTypeName<C>::value;
        });
    }
    GameObject* object = MakeObject({"Sprite"});
    const ComponentDependency needsSprite{nullptr, "Sprite"};
    EXPECT_TRUE(DependencyMetBy<Sprite>(needsSprite, *object));
    EXPECT_FALSE(DependencyMetBy<Transform>(needsSprite, *object)) << "the name must be the type's";
    EXPECT_FALSE(DependencyMetBy<SoundEmitter>(ComponentDependency{nullptr, "SoundEmitter"}, *object));
    EXPECT_FALSE(HasDependencies<ButtonComponent>(*object));
    EXPECT_TRUE(HasDependencies<SpriteAnimator>(*object));
    EXPECT_TRUE(HasDependencies<KillBox>(*object));
}

// What adding or removing one type does to an object of a given composition.
TEST_F(ComponentSectionsTest, AddingAndRemovingFollowTheRequirementsOfTheComposition)
{
    enum Action {
        Add,
        Remove
    };
    const struct Case {
        std::vector<std::string> composition;
        Action action;
        std::string type;
        std::string redLine;
        std::vector<std::string> sectionsAfter;
    } cases[] = {
        {{}, Add, "ButtonComponent", "Object missing dependency: SoundEmitter", {"Transform"}},
        {{"SoundEmitter"}, Add, "ButtonComponent", "Object missing dependency: Sprite", {"Transform", "SoundEmitter"}},
        {{"SoundEmitter", "Sprite"},
         Add,
         "ButtonComponent",
         "",
         {"Transform", "Sprite", "SoundEmitter", "ButtonComponent"}},
        {{}, Add, "SpriteAnimator", "Object missing dependency: Sprite", {"Transform"}},
        {{"Sprite"}, Add, "SpriteAnimator", "", {"Transform", "Sprite", "SpriteAnimator"}},
        {{}, Add, "KillBox", "", {"Transform", "KillBox"}},
        // A hidden type gets its section when added.
        {{}, Add, "LevelLoaderComponent", "", {"Transform", "LevelLoaderComponent"}},
        {{}, Remove, "Transform", "Error: An object always keeps its Transform", {"Transform"}},
        {{"Sprite"}, Remove, "Transform", "Component is depended on by other component", {"Transform", "Sprite"}},
        {{"KillBox"}, Remove, "Transform", "Error: An object always keeps its Transform", {"Transform", "KillBox"}},
        {{"Sprite"}, Remove, "Sprite", "", {"Transform"}},
        {{"Sprite", "SpriteAnimator"},
         Remove,
         "Sprite",
         "Component is depended on by other component",
         {"Transform", "Sprite", "SpriteAnimator"}},
        {{"Sprite", "SpriteAnimator"}, Remove, "SpriteAnimator", "", {"Transform", "Sprite"}},
        {{"Sprite", "SoundEmitter", "ButtonComponent"},
         Remove,
         "SoundEmitter",
         "Component is depended on by other component",
         {"Transform", "Sprite", "SoundEmitter", "ButtonComponent"}},
        // Components a constructor made for itself stay while their maker is there.
        {{"SettingsButton"},
         Remove,
         "Sprite",
         "Component is depended on by other component",
         {"Transform", "Sprite", "SettingsButton"}},
        {{"SettingsButton"}, Remove, "SettingsButton", "", {"Transform", "Sprite"}},
        {{"WindRegion"},
         Remove,
         "SoundEmitter",
         "Component is depended on by other component",
         {"Transform", "SoundEmitter", "WindRegion"}},
        {{"WindRegion"}, Remove, "WindRegion", "", {"Transform", "SoundEmitter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.action == Add ? "add " : "remove ") + c.type);
        GameObject* object = MakeObject(c.composition);
        Open(object);
        std::set<std::string> before = ComponentsOf(*object);
        const WidgetList rowsBefore = Rows();
        const std::size_t redBefore = MessageLines(EditorColours::Red).size();
        ClearLevelDirty();
        if (c.action == Add)
            AddThroughChooser(c.type);
        else
            PressDelete(c.type);
        const std::vector<std::string> red = MessageLines(EditorColours::Red);
        std::set<std::string> expected = before;
        if (c.redLine.empty()) {
            EXPECT_EQ(red.size(), redBefore);
            if (c.action == Add)
                expected.insert(c.type);
            else
                expected.erase(c.type);
            EXPECT_TRUE(LevelDirty());
        } else {
            ASSERT_EQ(red.size(), redBefore + 1);
            EXPECT_EQ(red.back(), c.redLine);
            EXPECT_FALSE(LevelDirty()) << "a refusal changes nothing";
            EXPECT_EQ(Rows(), rowsBefore) << "a refusal keeps the list";
        }
        EXPECT_EQ(ComponentsOf(*object), expected);
        std::vector<std::string> sections = c.sectionsAfter;
        sections.insert(sections.end(), {"Add Lua Script", "Add Component"});
        EXPECT_EQ(SectionHeaders(), sections);
        ExpectLaidOut();
        object->Delete();
    }
}

TEST_F(ComponentSectionsTest, AnAddedComponentGetsItsSectionLastAndTheChooserTheRestInListOrder)
{
    GameObject* object = MakeObject({"SoundEmitter"});
    Open(object);
    const int addComponentRow = ButtonWithText("Add Component")->row_;
    AddThroughChooser("Sprite");
    EditorButton* header = ButtonWithText("Sprite");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->row_, 9) << "after the SoundEmitter section";
    EXPECT_EQ(header->group_, "Sprite");
    EXPECT_TRUE(header->sectionHeader_);
    EditorButton* remove = ButtonWithText("Delete Component", "Sprite");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->row_, 9);
    EXPECT_TRUE(remove->takesRow_);
    EXPECT_EQ(ButtonWithText("Add Component")->row_, addComponentRow + 1);
    EXPECT_EQ(Properties().rowCount_, addComponentRow + 1);
    const std::vector<std::string> options = Options(*ComponentChooser());
    ASSERT_EQ(options.size(), 23u);
    EXPECT_EQ(options[0], "SpriteAnimator");
    EXPECT_EQ(options[1], "CameraComponent");
    EXPECT_EQ(options[2], "LevelLoaderComponent");
    EXPECT_EQ(OptionColours(*ComponentChooser())[3], EditorColours::White) << "ButtonComponent can be added now";
    ASSERT_NE(object->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(object->GetComponent<Sprite>()->GetShader(), engine_->MinimalShader());
}

TEST_F(ComponentSectionsTest, OpenRowsStayWhenAComponentIsAddedAndTheNewSectionComesAfterThem)
{
    GameObject* object = MakeObject({"RigidBody"});
    Open(object);
    Header<Transform>()->Activate();
    Frame();
    EditorUI* translation = Value("Transform", "translation_");
    ASSERT_NE(translation, nullptr);
    const int translationRow = translation->row_;
    const int rigidBodyRow = ButtonWithText("RigidBody")->row_;
    AddThroughChooser("KillBox");
    EXPECT_TRUE(Header<Transform>()->expanded_);
    EXPECT_EQ(Value("Transform", "translation_"), translation);
    EXPECT_EQ(translation->row_, translationRow);
    EXPECT_EQ(ButtonWithText("KillBox")->row_, rigidBodyRow + 1);
    EXPECT_EQ(SectionHeaders(),
              (std::vector<std::string>{"Transform", "RigidBody", "KillBox", "Add Lua Script", "Add Component"}));
    ExpectLaidOut();
}

TEST_F(ComponentSectionsTest, RemovingAnOpenSectionTakesItsRowsWithItAndKeepsTheOthersOpen)
{
    GameObject* object = MakeObject({"Sprite", "RigidBody"});
    Open(object);
    Header<RigidBody>()->Activate();
    Frame();
    Header<Sprite>()->Activate();
    Frame();
    const WidgetRef<EditorUI> spriteRow = Value("Sprite", "framesX")->Ref<EditorUI>();
    ASSERT_NE(Value("RigidBody", "static_"), nullptr);
    PressDelete("Sprite");
    EXPECT_EQ(Value("Sprite", "framesX"), nullptr);
    EXPECT_FALSE(spriteRow) << "the removed rows were released";
    EditorUI* isStatic = Value("RigidBody", "static_");
    ASSERT_NE(isStatic, nullptr);
    EXPECT_TRUE(Header<RigidBody>()->expanded_);
    EXPECT_GT(isStatic->row_, Header<RigidBody>()->row_);
    ExpectLaidOut();
}

TEST_F(ComponentSectionsTest, AToggleAndAnAddInOneFrameBuildOnEachOther)
{
    GameObject* object = MakeObject({});
    Open(object);
    Header<Transform>()->Activate();
    ComponentChooser()->SelectOption(false, "RigidBody");
    ButtonWithText("Add Component")->Activate();
    Frame();
    EXPECT_TRUE(Header<Transform>()->expanded_);
    EXPECT_NE(Value("Transform", "rotation_"), nullptr);
    EXPECT_NE(ButtonWithText("RigidBody"), nullptr);
    ExpectLaidOut();
}

// Added in list order, every type finds what it requires already there, in the level and on an object of
// no space (an archetype's prototype); removed in reverse order, each goes once nothing relies on it.
// Every listed type added through the chooser and removed through its section, on an object of the level
// and on a prototype that lives in no space; one test each, so that neither waits for the other.
class EveryTypeSectionsTest : public ComponentSectionsTest, public ::testing::WithParamInterface<bool> { };

TEST_P(EveryTypeSectionsTest, EveryTypeCanBeAddedAndRemoved)
{
    auto prototype = std::make_unique<GameObject>("Prototype");
    GameObject* object = GetParam() ? MakeObject({}, "InTheLevel") : prototype.get();
    Open(object);
    std::vector<std::string> added;
    for (const ComponentSectionType& type : ComponentSectionTypes()) {
        if (type.present(*object))
            continue;
        AddThroughChooser(type.name);
        EXPECT_TRUE(type.present(*object)) << type.name;
        added.push_back(type.name);
    }
    EXPECT_EQ(added.size(), 25u);
    for (const std::string& line : MessageLines(EditorColours::Red))
        EXPECT_EQ(line.find("Object missing dependency"), std::string::npos) << line;
    // The editor shows thirteen sections at most: the lowest goes first, and the editor is opened again
    // for those it did not show. A component a constructor made for itself stays until its maker goes;
    // the hidden types have no section to remove them with.
    for (std::size_t left = ComponentsOf(*object).size(); left > 3;) {
        Open(object);
        const std::vector<std::string> sections = SectionHeaders();
        PressDelete(sections[sections.size() - 3]);
        const std::size_t now = ComponentsOf(*object).size();
        ASSERT_EQ(now, left - 1) << sections[sections.size() - 3];
        left = now;
    }
    EXPECT_EQ(ComponentsOf(*object), (std::set<std::string>{"Transform", "LevelLoaderComponent", "LuaComponent"}));
    editor_->Context().selection.Select(nullptr);
    Frame();
}

INSTANTIATE_TEST_SUITE_P(InAndOutsideTheLevel, EveryTypeSectionsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InTheLevel") : std::string("Prototype");
                         });

TEST_F(ComponentSectionsTest, RemovingASectionMovesTheRowsBelowItUpByOne)
{
    GameObject* object = MakeObject({"Sprite", "RigidBody"});
    Open(object);
    const int rigidBodyRow = ButtonWithText("RigidBody")->row_;
    const int addComponentRow = ButtonWithText("Add Component")->row_;
    const WidgetRef<EditorUI> removedHeader = ButtonWithText("Sprite")->Ref<EditorUI>();
    PressDelete("Sprite");
    EXPECT_EQ(object->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(ButtonWithText("RigidBody")->row_, rigidBodyRow - 1);
    EXPECT_EQ(ButtonWithText("Add Component")->row_, addComponentRow - 1);
    EXPECT_EQ(ButtonWithText("Transform")->row_, 7);
    EXPECT_EQ(Named("Name")->row_, 6);
    EXPECT_FALSE(removedHeader) << "the removed section's widgets were released at the end of the frame";
    EXPECT_EQ(Options(*ComponentChooser()).front(), "Sprite");
}

TEST_F(ComponentSectionsTest, AddingWithNothingChosenMarksTheLevelAndLaysTheListOutAgain)
{
    GameObject* object = MakeObject({"Sprite"});
    Open(object);
    const std::vector<std::string> sections = SectionHeaders();
    EditorChooserButton* oldChooser = ComponentChooser();
    ClearLevelDirty();
    AddThroughChooser("");
    EXPECT_EQ(SectionHeaders(), sections);
    EXPECT_NE(ComponentChooser(), oldChooser) << "a fresh chooser";
    EXPECT_EQ(ComponentsOf(*object), (std::set<std::string>{"Transform", "Sprite"}));
    EXPECT_TRUE(LevelDirty());
    ExpectLaidOut();
}

TEST_F(ComponentSectionsTest, AStaleChooserAddsNoSecondSection)
{
    GameObject* object = MakeObject({});
    Open(object);
    ComponentChooser()->SelectOption(false, "KillBox");
    // The object gets the type behind the chooser's back (a script, say), and the editor shows it.
    object->AddComponent<KillBox>();
    WidgetList rows = Rows();
    const WidgetList section = NewComponentSection(Properties(), *FindComponentSectionType("KillBox"), 8, 400);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(IndexOfWidgetNamed(rows, "Add Lua Script")), section.begin(),
                section.end());
    Properties().SetPropertiesList(rows);
    Frame();
    ButtonWithText("Add Component")->Activate();
    Frame();
    EXPECT_EQ(SectionHeaders(), (std::vector<std::string>{"Transform", "KillBox", "Add Lua Script", "Add Component"}));
    ExpectLaidOut();
}

TEST_F(ComponentSectionsTest, AHiddenTypeAddedShowsUntilTheEditorIsOpenedAgain)
{
    GameObject* object = MakeObject({});
    Open(object);
    AddThroughChooser("LevelLoaderComponent");
    EXPECT_NE(ButtonWithText("LevelLoaderComponent"), nullptr);
    Open(object);
    EXPECT_EQ(ButtonWithText("LevelLoaderComponent"), nullptr);
    EXPECT_NE(object->GetComponent<LevelLoaderComponent>(), nullptr);
}

TEST_F(ComponentSectionsTest, TheActionsDoNothingWithoutTheirWidgetsOrASelection)
{
    GameObject* object = MakeObject({"Sprite"});
    Open(object);
    // A list without the chooser: "Add Component" finds nothing to read and changes nothing.
    WidgetList withoutChooser = Rows();
    withoutChooser.pop_back();
    Properties().SetPropertiesList(withoutChooser);
    Frame();
    ASSERT_EQ(ComponentChooser(), nullptr);
    ClearLevelDirty();
    AddComponentCall(editor_->Context());
    EXPECT_TRUE(Properties().pendingPropertiesList_.empty());
    EXPECT_FALSE(LevelDirty());
    // An empty list: removing still removes, and the list gets a chooser of its own.
    Properties().SetPropertiesList({});
    Frame();
    RemoveComponentFromPropertiesWindow<Sprite>(editor_->Context());
    Frame();
    EXPECT_EQ(object->GetComponent<Sprite>(), nullptr);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows().front(), ComponentChooser());
    // Nothing selected: nothing happens.
    editor_->Context().selection.Set(nullptr);
    ClearLevelDirty();
    AddComponentCall(editor_->Context());
    RemoveComponentFromPropertiesWindow<RigidBody>(editor_->Context());
    EXPECT_TRUE(Properties().pendingPropertiesList_.empty());
    EXPECT_FALSE(LevelDirty());
    int row = 3;
    EXPECT_EQ(BuildAddComponentChooser(editor_->Context(), row, 400), nullptr);
}

TEST_F(ComponentSectionsTest, TheDeleteButtonRemovesItsComponentWhenClicked)
{
    GameObject* object = MakeObject({"Sprite", "RigidBody"});
    Open(object);
    EditorButton* remove = ButtonWithText("Delete Component", "Sprite");
    ASSERT_NE(remove, nullptr);
    const glm::vec2 at = remove->Position() + remove->Size() * 0.5f;
    // The press is taken while the list is walked, and the action drops the pressed button from the list.
    ClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    Frame();
    EXPECT_EQ(object->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(SectionHeaders(),
              (std::vector<std::string>{"Transform", "RigidBody", "Add Lua Script", "Add Component"}));
}

} // namespace
