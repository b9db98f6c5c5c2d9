// The level editor's driver ("-editor"): one per process, built by the engine and destroyed with it. It owns
// the editor's four windows (the back window "Kestrin Editor", "Quick Bar", "Properties" and the message
// window "Console Window", each an SDL window with a software renderer, so that the game's OpenGL context is
// never disturbed), re-parents them and the game window into the back window, and holds what every editor
// part uses: the picture and font cache, the kits, the undo stack, the level lists, the selection, the
// keyboard focus, the activation fields through which widgets call their functions, the message lines and
// the factories of buttons and labels. It runs inside the engine's frame on the main thread: it sees every
// event first (HandleEvent), does its work after the editor's logic step (Update) and presents its windows
// before the game's frame is drawn (Draw). The project files reach it through EditorLink.
//
// Test switches (see the README): KESTRIN_EDITOR_ECHO prints every message line with its colour on
// standard output; KESTRIN_EVENT_SCRIPT names a file of events pushed at the frames it names (see
// EditorEventScript); KESTRIN_UI_DUMP names the file a "dump" line of the script writes the interface into.
#pragma once

#include "Core/EditorSeam.h"
#include "EditorUI/EditorEventScript.h"
#include "EditorUI/EditorPointer.h"
#include "EditorUI/EditorUI.h"
#include "EditorUI/EditorWindow.h"
#include "Serialization/EditorLink.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KestrinEngine {

class DriverEditingHost;
class EditorBackWindow;
class EditorButton;
class EditorKitHost;
class EditorMessageWindow;
class EditorPropertiesWindow;
class EditorQuickWindow;
class EditorRenderWindowController;
class EditorResourceManager;
class EditorText;
class EditorTextInput;
class EditorUndoRedoStack;
class EditorWindow;
class Engine;
class GameObject;
class KitManager;
class LevelListManager;
class ProjectSaver;
class SerializationManager;

class EditorEngine : public EditorSeam, public EditorLink {
    // SDL's video subsystem and SDL_ttf while the driver uses them; the first member, so that they are
    // released last, also when the constructor fails half-way.
    struct LibraryUse {
        bool video = false;
        bool ttf = false;
        LibraryUse() = default;
        LibraryUse(const LibraryUse&) = delete;
        LibraryUse& operator=(const LibraryUse&) = delete;
        ~LibraryUse();
    };
    LibraryUse libraries_;

public:
    // The project every save the user asks for writes, below Resources/.
    static constexpr const char* EditorProject = "Config";

    // Builds the driver for the engine; when that fails the failure has been reported (an error box, the
    // report mailed where mailing is set up) and the result is null, so the run ends.
    static std::unique_ptr<EditorSeam> Create(Engine& engine, bool quickEditor);

    // `quickEditor` is kept, not read. Throws EditorException when SDL or SDL_ttf cannot start or an editor
    // window cannot be made.
    EditorEngine(Engine* engine, bool quickEditor);
    ~EditorEngine() override;
    EditorEngine(const EditorEngine&) = delete;
    EditorEngine& operator=(const EditorEngine&) = delete;

    // The frame (EditorSeam). HandleEvent answers true when the run is to end.
    bool HandleEvent(const SDL_Event& event) override;
    void Update(double deltaTime) override;
    void Draw() override;
    // A console line: level 2 yellow, 3 purple, 4 green, 5 red, any other white.
    void PushLogMessage(int level, std::string text) override;
    EditorLink* SerializationLink() override { return this; }
    // Start-up's own window moves are no edits: the places the windows have now are the kept ones.
    void StartedUp() override;

    // One line in the message window, in an editor colour (EditorColours).
    void PushMessage(int colour, std::string text);

    // The activation fields, as the widgets left them.
    std::string GetActivatedName() const { return activatedName_; }
    std::string GetActivatedGroup() const { return activatedGroup_; }
    std::string GetActivatedText() const { return activatedText_; }
    std::string GetActivatedTag() const { return activatedTag_; }
    void SetActivatedText(const std::string& text) { activatedText_ = text; }
    std::string GetNewSpaceName() const { return newSpaceName_; }
    // The login name, safe as a folder name.
    std::string GetUserName() const { return userName_; }
    // The properties window's project name.
    std::string GetProjectName() const;

    // Sets the selection (null for none) and refreshes the properties window.
    void SelectObject(GameObject* object);

    // A new button or label on the renderer, placed at (x, y) plus its offset, sized, with its text; the
    // caller hands it to the window that shows it (EditorWindow::Adopt). A button's state pictures come from
    // the normal or the selected set.
    std::unique_ptr<EditorButton> CreateButton(SDL_Renderer* renderer, int x, int y, int w, int h,
                                               ActivateFunction function, bool selectedSet, bool releaseOutside,
                                               const std::string& text);
    std::unique_ptr<EditorText> CreateText(SDL_Renderer* renderer, const std::string& text, int x, int y, int w, int h,
                                           int colour);
    // The properties window's side bar: twelve icon buttons 2·unit square along row `row` (y = unit·row),
    // labelled with the keypad key of the same effect ("0" to "9", "*", "-"), owned by the properties window
    // and appended to `list`; the last one ends the row.
    void AddSideBarButtons(WidgetList& list, int unit, int row);
    // The editor font at the size at which `text` fits a box of `width` by `height` (up to five halvings of
    // half the height; the last one when none fits). `advance` is read on entry and, with the font's height,
    // point size and secondary size, written back. Throws EditorException when the font cannot be opened.
    TTF_Font* CreateFontTexture(const std::string& text, int& fontHeight, int& advance, int& pointSize,
                                int& secondarySize, SDL_Renderer* renderer, float width, float height);
    // An editor picture from the cache.
    SDL_Texture* GetTexture(const std::string& name, SDL_Renderer* renderer);

    // The last mouse position recorded for the editor window of that SDL window (the properties window's for
    // any window that is none of the others).
    glm::vec3 GetWindowMouse(SDL_Window* window) const;
    // Raises the game window and tells whether the global mouse position is inside it (edges count).
    bool IsMouseInGameWindow();
    // The global mouse position inside the window's rectangle on the screen (edges count).
    bool IsMouseInWindow(SDL_Window* window) const;
    // The mouse position on the screen: where the last mouse event the editor saw put it, unless SDL knows of a
    // later move (EditorPointer). While an event script runs it is the one its mouse events gave, so that
    // scripted drags see the pointer where the script put it.
    SDL_Point GetGlobalMousePosition() const;

    // The quick bar lays its widgets out again and shows its kit again.
    void RefreshQuickWindow();
    // Obsolete entry kept for the back window's "Load" button: two lines saying so.
    void LoadProject(const std::string& unused);
    // Saves the project's dirty categories into Resources/<project>/ (Ctrl+S, "Save", the close prompt), or
    // copies them into Resources/<project>/<subfolder>/ for a backup (ProjectSaver): refused with red lines
    // without a start level or a game title. True when everything was written.
    bool SaveProject(const std::string& subfolder, const std::string& project);
    // A backup into a new folder below Resources/Backups/<user>/ and into the latest backup (ProjectSaver).
    bool SaveBackup();
    // "<project name> V#<backups modulo 20> <weekday>_<month>_<clock>" of the local time, for reports.
    std::string GetTimeStamp() const;
    ProjectSaver* GetSaver() const { return saver_.get(); }

    // The EditorLink of the project, kit and window files.
    void PushMessage(unsigned colour, const std::string& text) override;
    std::string& ProjectName() override;
    std::string& StartLevel() override;
    std::unordered_set<std::string>& SpaceNames() override;
    std::vector<std::string>& SpaceOrder() override;
    void RefreshProperties() override;
    int& VersionNumber() override { return backupCount_; }
    std::vector<std::pair<std::string, std::vector<std::string>>> ListKits() const override;
    void ForgetKits() override;
    void AddKit(const std::string& name, const std::vector<GameObject*>& prototypes,
                const std::vector<std::string>& unloaded) override;
    void SetCurrentKit(const std::string& name) override;
    void RebuildQuickWindow() override;

    Engine* GetEngine() const { return engine_; }
    SerializationManager* GetSerializationManager() const { return serialization_; }
    // The save category of an edit of the object: "Archetypes" for the prototype of an archetype (the
    // object editor edits prototypes in place), "Level" for everything else.
    const char* CategoryOf(const GameObject* object) const;
    EditorResourceManager* GetResources() const { return editorResources_.get(); }
    // The four windows in the order the frame updates them: back, properties, quick, console.
    std::vector<EditorWindow*> Windows() const;
    // True when the windows are children of the back window (X11); else they stay top-level.
    bool WindowsReparented() const { return windowsReparented_; }
    // Frames run so far; the first frame is frame 1.
    long Frame() const { return frame_; }

    // Fields the editor's parts read and write directly.
    bool quickEditor_;
    SerializationManager* serialization_ = nullptr;
    Engine* engine_;
    int backupCount_ = 0;
    int lastBackWindowX_ = 1;
    int lastBackWindowY_ = 25;
    bool batteryBackupDone_ = false;
    bool complaintPending_ = false;
    std::string newSpaceName_;
    std::string userName_;
    std::string fontPath_;
    std::vector<std::string> imageExtensions_;
    std::vector<std::string> audioExtensions_;
    std::vector<std::string> jsonExtensions_;
    std::vector<std::string> bankExtensions_;
    std::vector<std::string> fontExtensions_;
    std::vector<std::string> spineExtensions_;
    std::vector<std::string> shaderExtensions_;
    // A single left click happened this frame (set by HandleEvent, cleared at the end of Update).
    bool clickedThisFrame_ = false;
    GameObject* selectedObject_ = nullptr;
    // The text box with the keyboard focus; reads null once that box is deleted.
    WidgetRef<EditorTextInput> focusedTextInput_;
    std::string activatedName_;
    std::string activatedGroup_;
    std::string activatedText_;
    std::string activatedTag_;
    int activatedId_ = 0;
    std::string droppedFileName_;

    // Owned by the driver. In this order they go last to first: the managers and the picture cache before
    // the windows (the cache's textures before their renderers), the back window's children before it.
    std::unique_ptr<EditorBackWindow> backWindow_;
    std::unique_ptr<EditorPropertiesWindow> propertiesWindow_;
    std::unique_ptr<EditorQuickWindow> quickWindow_;
    std::unique_ptr<EditorMessageWindow> messageWindow_;
    std::unique_ptr<EditorResourceManager> editorResources_;
    std::unique_ptr<ProjectSaver> saver_;
    std::unique_ptr<EditorKitHost> kitHost_;
    std::unique_ptr<KitManager> kitManager_;
    std::unique_ptr<EditorUndoRedoStack> undoRedo_;
    std::unique_ptr<LevelListManager> levelLists_;

    // ---- Game-view editing: the tools on the game window, undo, dropped files ----
    // What the tools, the undo records and the level lists see of the editor and the engine.
    std::unique_ptr<DriverEditingHost> editingHost_;
    std::unique_ptr<EditorRenderWindowController> renderController_;
    // A copy of the selected object joins the level, numbered after it, and becomes the selection.
    void DuplicateObject();
    // A file dropped on the assets panel of its kind (0 images, 1 shaders, 3 sound banks, 4 fonts, 5 Spine):
    // copied into its resource folder unless one of that name is there, and listed; a bank is also loaded.
    // A file of another kind, or one that could not be copied, gets a red line and changes nothing. True when
    // the file is in the project now.
    bool ImportDroppedFile(const std::string& path, int kind);

private:
    // The events the game-view tools take: clicks, the right-button pan, the wheel, files dropped on the game
    // window. Ctrl+Z and Ctrl+Y are commands of the key table (EditorInput).
    void HandleGameViewEvent(const SDL_Event& event);
    bool HandleWindowEvent(const SDL_WindowEvent& event);
    // The close prompt of the back window: Yes saves and ends the run when the save succeeded, No ends it,
    // Cancel keeps the editor open. A prompt that could not be shown counts as Yes.
    bool AskToClose();
    void CreateWindows();
    void RegisterSerializers();
    void ReparentWindows();
    void SetWindowIcons();
    // Minimises and restores the other windows with the back window when they are top-level windows; false
    // while the back window is minimised (the frame does nothing more).
    bool SyncWindows();
    void MarkDirty(const char* category);
    // Marks the places of every window that the user has moved or resized since its file was read or
    // written.
    void MarkMovedWindows();
    EditorWindow* WindowOf(Uint32 windowId) const;
    SDL_Window* ScriptWindow(const std::string& name) const;
    void LoadEventScript();
    // Pushes the script's events of the frame into SDL's queue.
    void PushScriptedEvents(long frame);
    void HandleScriptRequest(const SDL_UserEvent& event);
    void WriteInterfaceDump(const std::string& label) const;
    void UpdateReportIdentity();
    // Keys and typed text go only to a box the user can see: a box on a tab no longer shown, scrolled out of
    // view or left out of its list loses the focus.
    void DropFocusFromUnshownBox();

    bool windowsReparented_ = false;
    bool echo_ = false;
    long frame_ = 0;
    std::optional<EditorEventScript> script_;
    Uint32 scriptEventType_ = 0;
    std::string dumpPath_;
    std::optional<std::string> dumpRequested_;
    std::optional<SDL_Point> scriptedPointer_;
    EditorPointer pointer_;
    std::string reportStamp_;
    std::vector<std::string> registeredSerializers_;
};

// The build step of EditorEngine::Create: runs `build`, and when it throws reports as the driver's start-up
// does (an EditorException as a crash of the editor, any other exception through the engine's error mail),
// shows the error box and gives null.
std::unique_ptr<EditorSeam> BuildEditorOrReport(Engine& engine,
                                                const std::function<std::unique_ptr<EditorSeam>()>& build);

// Chains the list's text boxes for Tab in list order: each box's Tab target is the next box; the last has
// none. Throws EditorException for a null entry.
void SetTabTargetsInList(WidgetList list);

// The text after the last '.' of `fileName` (the whole name without one), A-Z lowered, is in `extensions`.
bool HasExtension(const std::vector<std::string>& extensions, const std::string& fileName);
// Copies the file into Resources/<folder>/ under its name (after the last '/' or '\') unless a file of that
// name is there already.
void CopyFileIntoResources(const std::string& path, const std::string& folder);
// Copies `source` to `target` byte for byte when `target` does not exist; an existing target is left alone.
void CopyFileIfMissing(const std::string& target, const std::string& source);
// The names of the functions a Lua file defines ("function" and the word after it, "--" ending a line), in
// file order; empty for a missing file.
std::vector<std::string> GetLuaScriptFunctions(const std::string& path);

} // namespace KestrinEngine
