// The Assets tab in the running editor: the art, shader and skeleton panels' rows and tiles, the side-bar
// panel switches, the asset buttons' drag, and "Import Art" through the file dialog's test answer.
#include "EditorUI/Properties/AssetsTab.h"

#include "EditorUI/Properties/ComponentVariableRows.h"

#include "AudioEngine/SoundCue.h"
#include "Core/GameObject.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Properties/ComponentVariableRows.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/AssetsTabSession.h"
#include "support/EditorWidgetSession.h"
#include "support/ObjectEditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace KestrinEngine;
namespace fs = std::filesystem;

namespace {

class AssetsTabTest : public KestrinTest::AssetsTabSession {
protected:
    // Starts the editor and shows the panel of `show`.
    void StartOnPanel(ActivateFunction show)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        Show(show);
    }

    void WriteFile(const fs::path& relative, const std::string& text = "picture")
    {
        fs::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    std::string ReadFile(const fs::path& relative) const
    {
        std::ifstream file(folder_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(AssetsTabTest, TheArtPanelListsTheTexturesInByteOrderAsDragButtons)
{
    for (const char* name : {"b.png", "B.png", "a.png"})
        WriteFile(fs::path("Resources/Textures") / name);
    ASSERT_NO_FATAL_FAILURE(StartOnPanel(ShowArtPanelCall));
    EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::AssetsTab);
    EXPECT_EQ(Properties().assetsPanel_, 0);
    const std::vector<std::pair<std::string, int>> labels = Labels();
    ASSERT_GE(labels.size(), 3u);
    const std::vector<std::pair<std::string, int>> titles(labels.begin(), labels.begin() + 3);
    EXPECT_EQ(titles, (std::vector<std::pair<std::string, int>>{{"Import Art", 4},
                                                                {"Drag and Drop to create a sprite", 6},
                                                                {"Shift + Drag to overwrite a sprite", 7}}));

    const std::vector<EditorButton*> buttons = ButtonsOfGroup("Texture");
    std::vector<std::string> names;
    for (EditorButton* button : buttons)
        names.push_back(button->GetName());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "byte order";
    const auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("B.png"), at("a.png"));
    EXPECT_LT(at("a.png"), at("b.png"));
    ASSERT_LT(at("b.png"), static_cast<long>(names.size()));
    const int width = Properties().Width();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->row_, 8 + static_cast<int>(i));
        EXPECT_EQ(buttons[i]->Text(), names[i]);
        EXPECT_TRUE(buttons[i]->ReleasesOutside());
        EXPECT_EQ(buttons[i]->Position(), glm::vec2(0.0f, 25.0f * static_cast<float>(8 + i)));
        EXPECT_EQ(buttons[i]->Size(), glm::vec2(static_cast<float>(width), 25.0f));
    }
    EXPECT_EQ(Properties().rowCount_, 8 + static_cast<int>(buttons.size()));
    EXPECT_EQ(Properties().firstScrolledRow_, 1);
}

// Shader and skeleton tiles: 150 x 75, four to a line from x = 20, a new line three rows down.
TEST_F(AssetsTabTest, ShaderAndSkeletonTilesStandFourToALine)
{
    for (const char* name : {"Glow", "Haze", "Ink", "Jade", "Kiln"})
        WriteFile(fs::path("Resources/Shaders") / (std::string(name) + ".shader"), "{}");
    for (const char* name : {"hero", "crab", "bird", "fish"})
        WriteFile(fs::path("Resources/Spine") / (std::string(name) + ".skeleton"), "{}");
    WriteFile("Resources/Textures/SpineAtlases/crab.png", ReadFile("Resources/Textures/EditorUI/IconSpine.png"));
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct {
        ActivateFunction show;
        const char* group;
        int firstRow;
    } panels[] = {{ShowShaderPanelCall, "Shader", 7}, {ShowSpinePanelCall, "Spine", 8}};
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.group);
        panel.show(editor_->Context());
        RunFrame();
        const std::vector<EditorButton*> tiles = ButtonsOfGroup(panel.group);
        ASSERT_GE(tiles.size(), 4u);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const int row = panel.firstRow + 3 * static_cast<int>(i / 4);
            EXPECT_EQ(tiles[i]->row_, row) << i;
            EXPECT_EQ(tiles[i]->Position(), glm::vec2(20.0f + 150.0f * static_cast<float>(i % 4), 25.0f * row)) << i;
            EXPECT_EQ(tiles[i]->Size(), glm::vec2(150.0f, 75.0f));
            EXPECT_EQ(tiles[i]->Text(), tiles[i]->GetName());
        }
        EXPECT_EQ(Properties().rowCount_, panel.firstRow + 3 * static_cast<int>(tiles.size() / 4));
    }
    const std::vector<EditorButton*> spines = ButtonsOfGroup("Spine");
    std::vector<std::string> names;
    for (EditorButton* tile : spines)
        names.push_back(tile->GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bird", "crab", "fish", "hero"}));
}

// Each side-bar icon opens its panel; the first opening of the tab makes the window's sound cue, later ones
// keep it, and a file added to a folder meanwhile is listed.
TEST_F(AssetsTabTest, TheSideBarFunctionsOpenTheirPanelAfterARescan)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    const struct {
        ActivateFunction show;
        int panel;
        const char* title;
    } cases[] = {{ShowArtPanelCall, 0, "Import Art"},     {ShowShaderPanelCall, 1, "Import Shaders"},
                 {ShowBankPanelCall, 2, "Import Banks"},  {ShowVariablePanelCall, 3, "Create Sound Variables"},
                 {ShowEventPanelCall, 4, "Create Event"}, {ShowSpinePanelCall, 5, "Import Spines"}};
    SoundCue* cue = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Properties().currentTab_ = EditorPropertiesWindow::PropertiesTab;
        c.show(editor_->Context());
        RunFrame();
        EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::AssetsTab);
        EXPECT_EQ(Properties().assetsPanel_, c.panel);
        ASSERT_NE(Properties().soundCue_, nullptr);
        EXPECT_TRUE(cue == nullptr || Properties().soundCue_ == cue) << "one cue for the whole run";
        cue = Properties().soundCue_;
        ASSERT_FALSE(Labels().empty());
        EXPECT_EQ(Labels().front(), (std::pair<std::string, int>{c.title, 4}));
        // The twelve side-bar buttons come first, on row 2.
        ASSERT_GE(Properties().importList_.size(), 12u);
        EXPECT_EQ(Properties().importList_.front()->row_, 2);
    }
    WriteFile("Resources/Textures/late.png");
    ShowArtPanelCall(editor_->Context());
    RunFrame();
    EXPECT_TRUE(editor_->Context().levelLists->textureNames_.count("late.png"));
    std::vector<std::string> names;
    for (EditorButton* button : ButtonsOfGroup("Texture"))
        names.push_back(button->GetName());
    EXPECT_NE(std::find(names.begin(), names.end(), "late.png"), names.end());
}

// An asset button released away from the game view makes nothing and marks nothing. On the tests' own X
// server (EditorWidgetSession), so that no other test moves the pointer meanwhile.
class AssetDragTest : public KestrinTest::EditorWidgetSession { };

TEST_F(AssetDragTest, AnAssetDragThatEndsAwayFromTheGameViewMakesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ShowArtPanelCall(editor_->Context());
    Frame();
    SDL_WarpMouseGlobal(1, 1);
    ASSERT_FALSE(editor_->Context().driver.IsMouseInGameWindow());
    const std::size_t objects = engine_->GetSpace()->GetChildren().size();
    editor_->Context().activation.SetGroup("Texture");
    editor_->Context().activation.SetName("tree.png");
    DropAssetCall(editor_->Context());
    EXPECT_EQ(engine_->GetSpace()->GetChildren().size(), objects);
    EXPECT_FALSE(editor_->Context().serialization->IsDirty(SerializerNames::Level));
}

// "Import Art": the chosen picture is copied (never over a file of its name, which is kept with a yellow
// line), becomes the selected sprite's texture and marks the level; extensions are taken as the driver's
// list writes them; a cancelled dialog does nothing.
TEST_F(AssetsTabTest, ImportArtCopiesThePictureAndGivesItToTheSelectedSprite)
{
    WriteFile("Desktop/Tree.PNG", "new tree");
    WriteFile("Desktop/Tree.Png", "odd tree");
    WriteFile("Desktop/Rock.png", "another rock");
    WriteFile("Resources/Textures/Rock.png", "the project's rock");
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    auto* object = engine_->GetSpace()->AddChild(new GameObject("Painted"));
    object->AddComponent<Sprite>();
    editor_->Context().selection.Select(object);
    RunFrame();
    const struct {
        const char* answer;
        const char* texture; // the sprite's texture afterwards
        const char* line; // the newest message line afterwards
        bool dirty; // "Level" is dirty afterwards (the cases that mark it come last)
    } cases[] = {
        {"", "", "", false},
        {"Desktop/Tree.Png", "", "", false},
        {"Desktop/Tree.PNG", "Tree.PNG", "", true},
        {"Desktop/Rock.png", "Rock.png",
         "Resources/Textures already has a file named Rock.png: that file is kept and used, the new one was not "
         "copied",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        editor_->Context().messages.Push(EditorColours::White, "");
        environment_.Set("KESTRIN_FILE_DIALOG_ANSWER", *c.answer ? (folder_ / c.answer).string() : std::string());
        object->GetComponent<Sprite>()->textureFileName_.clear();
        ImportArtCall(editor_->Context());
        EXPECT_EQ(object->GetComponent<Sprite>()->textureFileName_, c.texture);
        EXPECT_EQ(NewestLine(), c.line);
        EXPECT_EQ(editor_->Context().serialization->IsDirty(SerializerNames::Level), c.dirty);
    }
    EXPECT_EQ(ReadFile("Resources/Textures/Tree.PNG"), "new tree");
    EXPECT_FALSE(fs::exists(folder_ / "Resources/Textures/Tree.Png"));
    EXPECT_EQ(ReadFile("Resources/Textures/Rock.png"), "the project's rock");

    // Without a selected sprite the picture is only copied.
    editor_->Context().selection.Select(nullptr);
    WriteFile("Desktop/Leaf.bmp", "leaf");
    environment_.Set("KESTRIN_FILE_DIALOG_ANSWER", (folder_ / "Desktop/Leaf.bmp").string());
    ImportArtCall(editor_->Context());
    EXPECT_EQ(ReadFile("Resources/Textures/Leaf.bmp"), "leaf");
}

// The "Import Art" button of a sprite's rows in the object editor is the one that imports the picture.
class ImportArtRowTest : public KestrinTest::ObjectEditorSession { };

TEST_F(ImportArtRowTest, TheSpriteRowsImportArtButtonGivesThePictureToTheSprite)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GameObject* object = MakeObject({"Sprite"});
    Open(object);
    ToggleComponentVariables<Sprite>(editor_->Context());
    Frame();
    EditorButton* button = nullptr;
    for (EditorUI* widget : Shown())
        if (widget->Type() == EditorUI::ButtonKind && static_cast<EditorButton*>(widget)->Text() == "Import Art")
            button = static_cast<EditorButton*>(widget);
    ASSERT_NE(button, nullptr);
    fs::create_directories(folder_ / "Desktop");
    std::ofstream(folder_ / "Desktop/Leaf.png", std::ios::binary) << "leaf";
    environment_.Set("KESTRIN_FILE_DIALOG_ANSWER", (folder_ / "Desktop/Leaf.png").string());
    ClearLevelDirty();
    button->Activate();
    EXPECT_EQ(object->GetComponent<Sprite>()->textureFileName_, "Leaf.png");
    EXPECT_TRUE(fs::exists(folder_ / "Resources/Textures/Leaf.png"));
    EXPECT_TRUE(LevelDirty());
    // The row shows the file the sprite now has, beside the button.
    const EditorText* shown = nullptr;
    for (EditorUI* widget : Shown())
        if (widget->Type() == EditorUI::TextKind && widget->GetName() == "textureFileName_")
            shown = static_cast<const EditorText*>(widget);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Text(), "Leaf.png");
    EXPECT_EQ(shown->row_, button->row_);
}

} // namespace
