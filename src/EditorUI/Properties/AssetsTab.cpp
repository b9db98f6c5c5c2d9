// The Assets tab: its builder, the art, shader and skeleton panels, the asset buttons and the panel switches.
#include "EditorUI/Properties/AssetsTab.h"

#include "AudioEngine/SoundCue.h"
#include "Core/GameObject.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PanelRows.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/SoundTabs.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "EditorUI/Widgets/ResourceImport.h"
#include "Graphics/Sprite.h"
#include "Platform/OS/FileDialog.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace KestrinEngine {

namespace {

// Builds the Assets tab and carries out its buttons. assetsPanel_ is an index into a table of
// panel builders: the panel calls set it through ShowAssetsPanel, which rescans the resources and
// raises rebuildImport_, and BuildAssetsTab later runs the chosen builder. The art, shader and
// skeleton panels put a button for each asset into importList_, and DropAssetCall turns that
// button's group and name into the path of the file to drop. ImportArtCall brings a picture from a
// file dialog into the resources and onto the selected sprite.
constexpr int TileWidth = 150;
constexpr int TileRows = 3;
constexpr int TilesPerLine = 4;

// The label of the open Sprite section's texture row shows the file the sprite now has.
void ShowSpriteTexture(EditorPropertiesWindow& window, const std::string& fileName)
{
    // The kind is tested first because it makes the cast to EditorText valid; group and member
    // name then pick out the texture row. When no such label is in the list, nothing changes.
    for (EditorUI* widget : window.propertiesList_)
        if (widget != nullptr && widget->Type() == EditorUI::TextKind && widget->group_ == "Sprite" &&
            widget->GetName() == spriteTextureMember)
            static_cast<EditorText*>(widget)->SetText(EditorColours::White, fileName);
}

// Tiles of 150 x 75 pixels, four to a line from x = 20; the counter moves three rows down after each full
// line. Every tile drags its asset.
template <typename Names>
void AddTiles(PanelRows& rows, int& row, const Names& names, const std::string& group, bool withAtlasIcon,
              SDL_Renderer* renderer)
{
    int column = 0;
    for (const std::string& name : names) {
        EditorButton* tile = rows.Button(name, 20 + TileWidth * column, row, TileWidth, DropAssetCall, true,
                                         TileRows * EditorUI::RowHeight);
        tile->SetName(name);
        tile->group_ = group;
        // The icon is found by the asset's name: "hero" takes SpineAtlases/hero.png.
        if (withAtlasIcon)
            tile->SetIcon(renderer, "SpineAtlases/" + name + ".png");
        // Five names starting at row 4 put the first four at x = 20, 170, 320 and 470, and the
        // fifth at x = 20 in row 7.
        if (++column == TilesPerLine) {
            column = 0;
            row += TileRows;
        }
    }
}

void ShowAssetsPanel(EditorContext& context, int panel)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.OpenAssetsTab();
    window.assetsPanel_ = panel;
    // The rescan comes before the rebuild, so the panel lists the files as they are now.
    if (LevelListManager* lists = PropertiesContext::Of(context).levelLists)
        lists->ScanResources();
    window.rebuildImport_ = true;
}

using PanelBuilder = void (*)(EditorPropertiesWindow& window, int& row);
// The place in this table is the number that the panel calls pass, from 0 for art to 5 for
// skeletons, so the order here and those numbers must change together.
constexpr PanelBuilder PanelBuilders[] = {CreateImportArt,  CreateImportShaders, CreateImportBanks,
                                          CreateImportVars, CreateImportEvent,   CreateImportSpines};

} // namespace

void EditorPropertiesWindow::BuildAssetsTab()
{
    importList_.clear();
    AddSideBarButtons(importList_, 25, 2);
    // A panel number outside the table leaves the tab with its side bar alone.
    if (assetsPanel_ >= 0 && assetsPanel_ < static_cast<int>(std::size(PanelBuilders))) {
        int row = 4;
        firstScrolledRow_ = 1;
        // The builder moves `row` on by reference from 4, and where it stops becomes the row
        // count.
        PanelBuilders[assetsPanel_](*this, row);
        rowCount_ = row;
        ScrollUI(importList_);
    }
    SetTabTargetsInList(importList_);
}

void EditorPropertiesWindow::OpenAssetsTab()
{
    currentTab_ = AssetsTab;
    // The cue is made when there is none yet; while soundCue_ is set, opening the tab again keeps
    // it and its values.
    if (!soundCue_) {
        soundCue_ = new SoundCue(std::string());
        soundCue_->SetEditorValues(100.0f, 100.0f, 0, 0);
    }
    rebuildImport_ = true;
}

void CreateImportArt(EditorPropertiesWindow& window, int& row)
{
    PanelRows rows(window, window.importList_);
    const int w = rows.Width();
    rows.Heading("Import Art", {"Drag and Drop to create a sprite", "Shift + Drag to overwrite a sprite"}, row);
    const LevelListManager* lists = PropertiesContext::Of(window.context_).levelLists;
    // Without the lists the panel shows its heading only.
    if (!lists)
        return;
    // The names are sorted in a copy, since `lists` is read-only here. The order goes by character
    // code, so "Zebra.png" comes before "apple.png".
    std::vector<std::string> names(lists->textureNames_.begin(), lists->textureNames_.end());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        EditorButton* button = rows.Button(name, 0, row, w, DropAssetCall, true);
        button->SetName(name);
        button->group_ = "Texture";
        ++row;
    }
}

void CreateImportShaders(EditorPropertiesWindow& window, int& row)
{
    PanelRows rows(window, window.importList_);
    rows.Heading("Import Shaders", {"Drag and Drop to overwrite a shader"}, row);
    if (const LevelListManager* lists = PropertiesContext::Of(window.context_).levelLists)
        AddTiles(rows, row, lists->shaderNames_, "Shader", false, window.GetRenderer());
}

void CreateImportSpines(EditorPropertiesWindow& window, int& row)
{
    PanelRows rows(window, window.importList_);
    rows.Heading("Import Spines", {"Drag and Drop to create a skeleton", "Shift + Drag to overwrite a skeleton"}, row);
    if (const LevelListManager* lists = PropertiesContext::Of(window.context_).levelLists)
        AddTiles(rows, row, lists->skeletonNames_, "Spine", true, window.GetRenderer());
}

void DropAssetCall(EditorContext& context)
{
    const std::string group = context.activation.GetGroup();
    const std::string name = context.activation.GetName();
    // A texture's name is used as it stands, while the other two groups get their extension here:
    // "Spine" and "hero" give Resources/Spine/hero.skeleton. For any other group the path stays
    // empty and nothing is dropped.
    std::string path;
    if (group == "Texture")
        path = "Resources/Textures/" + name;
    else if (group == "Spine")
        path = "Resources/Spine/" + name + ".skeleton";
    else if (group == "Shader")
        path = "Resources/Shaders/" + name + ".shader";
    // A drag that ends away from the game view was called off: nothing is made there.
    EditorRenderWindowController* tools = PropertiesContext::Of(context).renderController;
    // The tests run from left to right, so HandleFileDrop is called only with a path, a controller
    // and the mouse over the game view, and the level is marked only when it returns true.
    if (!path.empty() && tools && context.driver.IsMouseInGameWindow() && tools->HandleFileDrop(path))
        context.saves.MarkLevelDirty();
}

void ShowArtPanelCall(EditorContext& context)
{
    ShowAssetsPanel(context, 0);
}

void ShowShaderPanelCall(EditorContext& context)
{
    ShowAssetsPanel(context, 1);
}

void ShowBankPanelCall(EditorContext& context)
{
    ShowAssetsPanel(context, 2);
}

void ShowVariablePanelCall(EditorContext& context)
{
    ShowAssetsPanel(context, 3);
}

void ShowEventPanelCall(EditorContext& context)
{
    ShowAssetsPanel(context, 4);
}

void ShowSpinePanelCall(EditorContext& context)
{
    ShowAssetsPanel(context, 5);
}

void ImportArtCall(EditorContext& context)
{
    const std::optional<std::string> chosen = Platform::ChooseFileToOpen("Import Art");
    if (!chosen)
        return;
    const std::string fileName = ResourceImport::FileNameOf(*chosen);
    const std::size_t dot = fileName.rfind('.');
    // The part after the last dot counts: "a.b.png" gives "png". A name without a dot puts the
    // whole chosen path to the lookup instead.
    const std::string extension = dot == std::string::npos ? *chosen : fileName.substr(dot + 1);
    // As the driver lists them: "PNG" is an image, "Png" is not.
    const std::vector<std::string>& images = ResourceImport::ImageExtensions;
    if (std::find(images.begin(), images.end(), extension) == images.end())
        return;
    const ResourceImport::ImportResult imported = ResourceImport::ImportIntoResources(*chosen, "Textures");
    // No picture arrived from a failed import: the sprite keeps its texture and the level stays as it was.
    if (!ResourceImport::TellImportOutcome(
            imported.outcome, *chosen, "Textures",
            [&context](int colour, const std::string& line) { context.messages.Push(colour, line); }))
        return;
    // By now the picture is among the resources, whether or not a sprite is selected; what follows
    // concerns the selection alone.
    GameObject* object = context.selection.Get();
    Sprite* sprite = object ? object->GetComponent<Sprite>() : nullptr;
    if (!sprite)
        return;
    sprite->SetTexture(fileName);
    // The sprite's texture is saved with the level, or with the archetype of a prototype.
    context.saves.MarkEdited(object);
    // The label takes the name from the sprite after SetTexture, so it shows what the sprite
    // holds.
    ShowSpriteTexture(*PropertiesContext::Of(context).propertiesWindow, sprite->textureFileName_);
}

} // namespace KestrinEngine
