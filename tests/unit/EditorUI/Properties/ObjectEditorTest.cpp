// The object editor of a selection: its rows from the side bar down to the "Add Component" chooser, the
// sections it shows and hides, the limit of thirteen component sections, the choosers' options and colours,
// and that opening it changes nothing of the object.
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Game/ComponentIncludes.h"
#include "Scripting/LuaComponent.h"
#include "support/ObjectEditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::ObjectEditorSession;

namespace {

// Builds objects, opens the object editor on them and compares the shown widget list with the
// expected order, text, grid row, size and section. The usual path is MakeObject, then Open, then
// reading Rows or finding one widget by its text or name. The files in the script folder decide
// what the script chooser offers, so tests of those options prepare the folder before they open an
// object. Opening an object again releases the widgets shown before, so widget pointers have to be
// fetched after the last Open.
class ObjectEditorTest : public ObjectEditorSession {
protected:
    // Expected widths are worked out from the live window width, so the layout table is not tied
    // to one window size.
    int W() const { return Properties().Width(); }
    std::filesystem::path ScriptFolder() const { return folder_ / "Resources/Scripts/Components"; }
    // Call this before Open, so that the chooser is filled from the emptied folder.
    // std::filesystem::remove throws on a folder that is not empty, so the script folder must not
    // contain one.
    void RemoveScriptFiles() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(ScriptFolder()))
            std::filesystem::remove(entry.path());
    }
    // One row of the expected layout: a widget's class, its text (labels and buttons) or name, row, x, width
    // and flags.
    struct Expected {
        const char* type;
        std::string textOrName;
        int row;
        int x;
        int width;
        bool takesRow;
        bool sectionHeader;
        // Empty for widgets that belong to no section.
        std::string group;
    };
    // The casts are static, so the kind has to be tested first. Text inputs and chooser buttons
    // have kinds of their own and fall through to their name, which is why the table lists
    // "AddLua" for a chooser.
    static std::string TextOrName(const EditorUI& widget)
    {
        if (widget.Type() == EditorUI::ButtonKind)
            return static_cast<const EditorButton&>(widget).Text();
        if (widget.Type() == EditorUI::TextKind)
            return static_cast<const EditorText&>(widget).Text();
        return widget.GetName();
    }
};

TEST_F(ObjectEditorTest, TransformSpriteAndAnEmptyScriptComponentGiveTheRowsInOrder)
{
    GameObject* object = MakeObject({"Sprite", "LuaComponent"}, "Crate");
    Open(object);
    const int w = W();
    const WidgetList& rows = Rows();
    // Twelve icons, then thirteen widgets: the title, and two each for the archetype buttons, the
    // name, Transform, Sprite, the script chooser and the component chooser. The script component
    // holds no script and adds no section.
    ASSERT_EQ(rows.size(), 12u + 13u);
    for (int icon = 0; icon < 12; ++icon) {
        SCOPED_TRACE(icon);
        const EditorUI& button = *rows[static_cast<std::size_t>(icon)];
        // Icons are 50 high and rows 25, so the icons on row 2 start at y = 50 and cover row 3 as
        // well. The title therefore comes on row 4.
        EXPECT_EQ(button.row_, 2);
        EXPECT_EQ(button.Position(), glm::vec2(50.0f * static_cast<float>(icon), 50.0f));
        EXPECT_EQ(button.Size(), glm::vec2(50.0f, 50.0f));
        EXPECT_EQ(button.takesRow_, icon == 11);
    }
    // Integer division comes before the multiplication and must stay so: for a width of 403, (w /
    // 5) * 3 is 240 and 3 * (w / 4) is 300, while multiplying first would give 241 and 302.
    const Expected expected[] = {
        {"EditorText", "Object Editor", 4, 0, w / 2, true, false, ""},
        {"EditorButton", "New Archetype", 5, 0, w / 2, false, false, ""},
        {"EditorButton", "Overwrite Archetype", 5, w / 2, w / 2, true, false, ""},
        {"EditorText", "Name", 6, 0, w / 4, false, false, ""},
        {"EditorTextInput", "Name", 6, w / 4, 3 * (w / 4), true, false, ""},
        {"EditorButton", "Transform", 7, 0, (w / 5) * 3, false, true, "Transform"},
        {"EditorButton", "Delete Component", 7, (w / 5) * 3, (w / 5) * 2, true, false, "Transform"},
        {"EditorButton", "Sprite", 8, 0, (w / 5) * 3, false, true, "Sprite"},
        {"EditorButton", "Delete Component", 8, (w / 5) * 3, (w / 5) * 2, true, false, "Sprite"},
        {"EditorButton", "Add Lua Script", 9, 0, w / 4, false, true, ""},
        {"EditorChooserButton", "AddLua", 9, w / 4, 3 * (w / 4), true, false, ""},
        {"EditorButton", "Add Component", 10, 0, w / 4, false, true, ""},
        {"EditorChooserButton", "AddComponentChooserButton", 10, w / 4, 3 * (w / 4), true, false, ""},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const EditorUI& widget = *rows[12 + i];
        SCOPED_TRACE(e.textOrName);
        EXPECT_STREQ(widget.TypeName(), e.type);
        EXPECT_EQ(TextOrName(widget), e.textOrName);
        EXPECT_EQ(widget.row_, e.row);
        EXPECT_EQ(widget.Position(), glm::vec2(static_cast<float>(e.x), 25.0f * static_cast<float>(e.row)));
        EXPECT_EQ(widget.Size(), glm::vec2(static_cast<float>(e.width), 25.0f));
        EXPECT_EQ(widget.takesRow_, e.takesRow);
        EXPECT_EQ(widget.sectionHeader_, e.sectionHeader);
        EXPECT_FALSE(widget.expanded_);
        EXPECT_EQ(widget.group_, e.group);
    }
    // The name can differ from the text: the button reading "New Archetype" is named "Archetype".
    EXPECT_EQ(rows[13]->GetName(), "Archetype");
    EXPECT_EQ(rows[14]->GetName(), "Overwrite Archetype");
    const auto* name = static_cast<const EditorTextInput*>(rows[16]);
    EXPECT_EQ(name->GetText(), "Crate");
    EXPECT_EQ(name->GetEditTarget(), EditTarget::ObjectName);
    // The count equals the row of the last widget, the component chooser on row 10.
    EXPECT_EQ(Properties().rowCount_, 10);
}

TEST_F(ObjectEditorTest, TheNameBoxRenamesTheObjectAndMarksTheLevel)
{
    GameObject* object = MakeObject({}, "Crate");
    Open(object);
    auto* name = static_cast<EditorTextInput*>(Named("Name"));
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->Type(), EditorUI::TextInputKind);
    // Cleared after the object is made and opened, so that the mark checked below can come only
    // from the edit.
    ClearLevelDirty();
    name->InsertText(0, true, "My");
    // The object is renamed by the insertion itself; no frame or confirming key is needed.
    EXPECT_EQ(object->GetName(), "MyCrate");
    EXPECT_TRUE(LevelDirty());
}

TEST_F(ObjectEditorTest, HiddenTypesGetNoSection)
{
    GameObject* object = MakeObject({"LevelLoaderComponent", "LuaComponent", "RigidBody"});
    Open(object);
    // The level loader gets no header, and a script component without scripts is seen only through
    // the "Add Lua Script" row.
    EXPECT_EQ(SectionHeaders(),
              (std::vector<std::string>{"Transform", "RigidBody", "Add Lua Script", "Add Component"}));
}

TEST_F(ObjectEditorTest, OnlyThirteenComponentsGetSectionsAndScriptsComeAfterThem)
{
    WriteScript("Plain", "function Initialize() end\nfunction Destroy() end\n");
    // The first fourteen shown types of the list, then the script.
    const std::vector<std::string> types = {
        "Sprite",           "SpriteAnimator",   "CameraComponent", "SoundEmitter",    "ButtonComponent",
        "SpriteText",       "SpineComponent",   "RigidBody",       "BoxColliderComp", "CameraController",
        "GrappleComponent", "TriggerComponent", "KillBox"};
    GameObject* object = MakeObject(types);
    object->AddComponent<LuaComponent>()->AddScript("Plain");
    Open(object);
    std::vector<std::string> sections = {"Transform"};
    // Transform counts towards the limit of thirteen, so twelve of the listed types fit and the
    // last one, KillBox, is left out.
    sections.insert(sections.end(), types.begin(), types.end() - 1);
    sections.insert(sections.end(), {"Plain", "Add Lua Script", "Add Component"});
    EXPECT_EQ(SectionHeaders(), sections);
    EditorButton* last = ButtonWithText("TriggerComponent");
    ASSERT_NE(last, nullptr);
    // Transform is on row 7 and closed sections take one row each, so the thirteenth is on 7 + 12
    // = 19. The script follows on 20 and the two choosers on 21 and 22.
    EXPECT_EQ(last->row_, 19);
    EXPECT_EQ(ButtonWithText("KillBox"), nullptr);
    EditorButton* script = ButtonWithText("Plain");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->row_, 20);
    EXPECT_EQ(script->group_, "Plain");
    // Delete buttons share one text, so the group is needed to find the one of this script.
    EditorButton* scriptDelete = ButtonWithText("Delete Component", "Plain");
    ASSERT_NE(scriptDelete, nullptr);
    EXPECT_EQ(scriptDelete->GetName(), "Delete123419087123a");
    EXPECT_EQ(Properties().rowCount_, 22);
    EXPECT_EQ(ComponentChooser()->row_, 22);
}

TEST_F(ObjectEditorTest, TheComponentChooserListsTheMissingTypesInByteOrderGreyWhenTheyCannotBeAdded)
{
    RemoveScriptFiles();
    GameObject* object = MakeObject({});
    Open(object);
    EditorChooserButton* chooser = ComponentChooser();
    ASSERT_NE(chooser, nullptr);
    const std::vector<std::string> options = Options(*chooser);
    ASSERT_EQ(options.size(), 25u);
    // std::string compares by character code, which puts capitals before small letters.
    EXPECT_TRUE(std::is_sorted(options.begin(), options.end()));
    EXPECT_EQ(options.front(), "BoxColliderComp");
    EXPECT_EQ(options.back(), "WindRegion");
    EXPECT_EQ(std::count(options.begin(), options.end(), "Transform"), 0);
    const std::vector<int> colours = OptionColours(*chooser);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Types that cannot be added to an object with just a Transform stay in the list; the
        // colour alone tells them apart.
        const bool grey = options[i] == "SpriteAnimator" || options[i] == "ButtonComponent";
        EXPECT_EQ(colours[i], grey ? EditorColours::Grey : EditorColours::White) << options[i];
    }
    EXPECT_TRUE(Options(*ScriptChooser()).empty());
}

TEST_F(ObjectEditorTest, TheScriptChooserOffersOnlyComponentScriptsTheObjectLacks)
{
    RemoveScriptFiles();
    // Just the exact ending ".lua" counts, so "Loud.LUA" and "Backup.lua.bak" are left out, and so
    // are EventManager and lua_reader despite their ending. Only the last extension is cut off:
    // "a.b.lua" is offered as "a.b", sorted after "Zeta" because small letters follow capitals.
    // The temporary stream closes at the end of its statement, so the text is written out before
    // the folder is read.
    for (const char* file : {"EventManager.lua", "lua_reader.lua", "Notes.txt", "Loud.LUA", "Backup.lua.bak",
                             "Zeta.lua", "Alpha.lua", "Attached.lua", "a.b.lua"})
        std::ofstream(ScriptFolder() / file) << "function Initialize() end\nfunction Destroy() end\n";
    GameObject* bare = MakeObject({}, "Bare");
    GameObject* scripted = MakeObject({}, "Scripted");
    scripted->AddComponent<LuaComponent>()->AddScript("Attached");
    Open(bare);
    // "Attached" is offered here because another object has it; what counts is the object being
    // shown.
    EXPECT_EQ(Options(*ScriptChooser()), (std::vector<std::string>{"Alpha", "Attached", "Zeta", "a.b"}));
    for (int colour : OptionColours(*ScriptChooser()))
        EXPECT_EQ(colour, EditorColours::White);
    EXPECT_EQ(bare->GetComponent<LuaComponent>(), nullptr) << "looking at an object gives it no script component";
    Open(scripted);
    EXPECT_EQ(Options(*ScriptChooser()), (std::vector<std::string>{"Alpha", "Zeta", "a.b"}));
}

TEST_F(ObjectEditorTest, ANullObjectLeavesTheTabAsItWas)
{
    GameObject* object = MakeObject({"Sprite"});
    Open(object);
    // A copy of the list, so the comparison below shows that the very same widgets are still
    // there, not merely equal ones.
    const WidgetList shown = Rows();
    Properties().OpenObjectEditor(nullptr);
    // An empty pending list leaves the next frame nothing to swap in.
    EXPECT_TRUE(Properties().pendingPropertiesList_.empty());
    Frame();
    EXPECT_EQ(Rows(), shown);
}

TEST_F(ObjectEditorTest, OpeningAgainBuildsAFreshListAndTheOldWidgetsGo)
{
    GameObject* object = MakeObject({"Sprite"});
    Open(object);
    const std::size_t owned = Properties().OwnedWidgetCount();
    // The reference turns false once its widget is gone, where a plain pointer would dangle and
    // could not be tested.
    const WidgetRef<EditorUI> oldHeader = ButtonWithText("Sprite")->Ref<EditorUI>();
    for (int round = 0; round < 3; ++round) {
        Open(object);
        // A steady count shows that a reopened editor does not pile up widgets from earlier
        // rounds.
        EXPECT_EQ(Properties().OwnedWidgetCount(), owned) << "round " << round;
    }
    EXPECT_FALSE(oldHeader) << "the first list's widgets were released";
    ASSERT_NE(ButtonWithText("Sprite"), nullptr);
}

} // namespace
