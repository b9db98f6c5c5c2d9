// The "Properties" window: a bar of tab buttons at its top and, below it, the widget list of the current tab
// (0 Properties, the object editor; 1 Archetypes; 2 Space; 3 Assets; 4 Export/Links). It also keeps the
// project's settings the project files read and write: the project name, the level the game starts with and
// the set of the project's spaces (levels). Each list is rebuilt at the window's next frame when its flag is
// set; a freshly built object editor waits in `pendingPropertiesList_` until then.
#pragma once

#include "EditorUI/Widgets/ChooserHost.h"
#include "EditorUI/Widgets/EditorWindow.h"

#include <string>
#include <unordered_set>

namespace KestrinEngine {

class EditorDropDownBox;
class GameObject;
class SoundCue;
class SoundEvent;

class EditorPropertiesWindow : public EditorWindow, public ChooserHost {
public:
    enum Tab : int {
        PropertiesTab = 0,
        ArchetypesTab = 1,
        SpaceTab = 2,
        AssetsTab = 3,
        ExportTab = 4
    };

    EditorPropertiesWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context);
    ~EditorPropertiesWindow() override;

    void Update(const double& dt) override;
    std::vector<const WidgetList*> ShownLists() const override;

    // The back window's calls that the export page offers too (its "Save", "Load", the project name box and
    // the link buttons); the driver installs them.
    struct BackWindowCalls {
        ActivateFunction save = nullptr;
        ActivateFunction load = nullptr;
        ActivateFunction projectName = nullptr;
        ActivateFunction openLink = nullptr;
    };
    BackWindowCalls backWindowCalls_;

    // The choosers' host: the sound cues, the drop-down list and the refresh after a choice (outside the
    // object editor).
    const std::vector<SoundCue*>& SoundCues() const override { return soundCues_; }
    EditorDropDownBox* DropDownList() const override { return dropDownBox_; }
    void RefreshAfterChoice() override;

    // The side bar: twelve icon buttons 2·unit square along row `row` (y = unit·row), labelled with the keypad
    // key of the same effect ("0" to "9", "*", "-"), owned by this window and appended to `list`; the last
    // one ends the row.
    void AddSideBarButtons(WidgetList& list, int unit, int row);

    // Lays every widget out again and asks for the rebuild of the tab bar and of the current tab's list.
    void Refresh();
    // Hands a rebuilt object editor to the window; it is shown from the next frame on.
    void SetPropertiesList(const WidgetList& rows);
    // The current tab's list; null for a tab number outside 0 to 4.
    const WidgetList* CurrentList() const;
    WidgetList* CurrentList();
    // Applies the scroll (scrollRows_, firstScrolledRow_) to one list: rows before the first scrolled row
    // stay, the scrolled rows are hidden and every later row moves up by them.
    void ScrollUI(WidgetList& list);
    // Scrolls the current tab's list from its top.
    void ResetScroll();

    // The tabs' builders, each in the source of its tab (src/EditorUI/Properties).
    // The object editor of `object` (tab 0), shown from the next frame on; null does nothing.
    void OpenObjectEditor(GameObject* object);
    // Tab 2: the level's objects or the project's spaces, by spacePanel_.
    void SwitchPropertiesToSpace();
    // Tab 1: the archetypes and the kits.
    void BuildArchetypesTab();
    // Tab 3: the panel of assetsPanel_.
    void BuildAssetsTab();
    // Opens tab 3 and asks for its rebuild.
    void OpenAssetsTab();
    // Tab 4: the export page or the links page, by exportPage_.
    void BuildExportTab();

    // The width of the window now: the width every builder lays its rows out in.
    int Width() const;

    std::string GetProjectName() const { return projectName_; }
    std::string GetStartLevel() const { return startLevel_; }

    WidgetList tabList_;
    WidgetList propertiesList_;
    WidgetList archetypesList_;
    WidgetList spaceList_;
    WidgetList importList_;
    WidgetList exportList_;
    WidgetList pendingPropertiesList_;
    std::vector<std::string> hiddenComponentNames_{"EditorToolComponent", "LuaComponent", "LevelLoaderComponent"};
    int currentTab_ = PropertiesTab;
    int assetsPanel_ = 4;
    int spacePanel_ = 0;
    int archetypesMode_ = 0;
    int exportPage_ = 0;
    int linksPage_ = 0;
    int scrollRows_ = 0;
    int firstScrolledRow_ = 0;
    int rowCount_ = 0;
    std::string projectName_;
    std::unordered_set<std::string> spaceNames_;
    // The order of the spaces in the project's files (EditorLink::SpaceOrder).
    std::vector<std::string> spaceOrder_;
    // The names whose level files are the level being edited: those it was shown or saved under since it
    // was loaded or made. A rename may take one of them back although its file exists.
    std::unordered_set<std::string> levelFileNames_;
    std::string startLevel_;
    bool rebuildProperties_ = false;
    bool rebuildImport_ = true;
    bool rebuildSpace_ = false;
    bool rebuildArchetypes_ = false;
    bool rebuildExport_ = false;
    bool rebuildTabs_ = false;

    // The one drop-down list that the choosers open: made with the window, updated and drawn after the
    // panels so that it lies over them.
    EditorDropDownBox* dropDownBox_ = nullptr;
    // The sound cues that sound-cue choosers offer after "None"; the window owns them.
    std::vector<SoundCue*> soundCues_;
    // The sound cue the first opening of the Assets tab makes; owned by the window.
    SoundCue* soundCue_ = nullptr;
    // The sound event the Events panel shows, or null.
    SoundEvent* currentSoundEvent_ = nullptr;

private:
    // The five tab buttons across the top, each a fifth of the window's width.
    void BuildTabBar();

    WidgetList dropDownList_;
};

} // namespace KestrinEngine
