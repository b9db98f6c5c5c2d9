// The "Properties" window: a bar of tab buttons at its top and, below it, the widget list of the current tab
// (0 Properties, the object editor; 1 Archetypes; 2 Space; 3 Assets; 4 Export/Links). It also keeps the
// project's settings the project files read and write: the project name, the level the game starts with and
// the set of the project's spaces (levels). Each list is rebuilt at the window's next frame when its flag is
// set; a freshly built object editor waits in `pendingPropertiesList_` until then.
#pragma once

#include "EditorUI/EditorWindow.h"

#include <string>
#include <unordered_set>

namespace KestrinEngine {

class EditorDropDownBox;
class SoundCue;

class EditorPropertiesWindow : public EditorWindow {
public:
    enum Tab : int {
        PropertiesTab = 0,
        ArchetypesTab = 1,
        SpaceTab = 2,
        AssetsTab = 3,
        ExportTab = 4
    };

    EditorPropertiesWindow(SDL_Window* window, SDL_Renderer* renderer, EditorEngine* editor);

    void Update(const double& dt) override;
    std::vector<const WidgetList*> ShownLists() const override;

    // Lays every widget out again and asks for the rebuild of the tab bar and of the current tab's list.
    void Refresh();
    // Hands a rebuilt object editor to the window; it is shown from the next frame on.
    void SetPropertiesList(const WidgetList& rows);
    // The current tab's list; null for a tab number outside 0 to 4.
    const WidgetList* CurrentList() const;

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
    // The sound cues that sound-cue choosers offer after "None".
    std::vector<SoundCue*> soundCues_;

private:
    WidgetList dropDownList_;
};

} // namespace KestrinEngine
