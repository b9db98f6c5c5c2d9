// The level editor's driver ("-editor"): one per process, built by the engine and destroyed with it. It owns
// the editor's four windows (the back window "Kestrin Editor", "Quick Bar", "Properties" and the message
// window "Console Window", each an SDL window with a software renderer, so that the game's OpenGL context is
// never disturbed), re-parents them and the game window into the back window, and holds what every editor
// part uses: the picture and font cache, the kits, the undo stack, the level lists, the selection, the
// keyboard focus, the activation through which widgets call their functions, the message lines and the
// factories of buttons and labels. It keeps them private and hands them out as services in one context
// (DriverContext, which adds its windows to the floors' parts EditorContext, EditingContext and
// PropertiesContext), which every widget function receives as its EditorContext; widgets are given only their
// own services (WidgetServices). It runs inside the engine's frame on the main thread: it sees every event
// first (HandleEvent), does its work after the editor's logic step (Update) and presents its windows before the
// game's frame is drawn (Draw). The project files reach it through EditorLink.
//
// Test switches (see the README): KESTRIN_EDITOR_ECHO prints every message line with its colour on
// standard output; KESTRIN_EVENT_SCRIPT names a file of events pushed at the frames it names (see
// EditorEventScript); KESTRIN_UI_DUMP names the file a "dump" line of the script writes the interface into.
#pragma once

#include "Core/EditorSeam.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/EditorEventScript.h"
#include "EditorUI/EditorPointer.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "EditorUI/Widgets/EditorWindow.h"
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

class EditorEngine : public EditorSeam, public EditorLink, private EditorCommands, public WidgetInput {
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
    static constexpr const char* EditorProject = EditorCommands::EditorProject;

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
    // Start-up's own window moves are no edits: the places the windows have now are the kept ones.
    void StartedUp() override;

    // What the widget functions receive: the services the driver owns, the engine, the tools and the windows.
    DriverContext& Context() { return context_; }
    const DriverContext& Context() const { return context_; }

    // The mouse position on the screen: where the last mouse event the editor saw put it, unless SDL knows of a
    // later move (EditorPointer). While an event script runs it is the one its mouse events gave, so that
    // scripted drags see the pointer where the script put it.
    SDL_Point GlobalMousePosition() const override;

    // The EditorLink of the project, kit and window files.
    void PushMessage(unsigned colour, const std::string& text) override;
    std::string& ProjectName() override;
    std::string& StartLevel() override;
    std::unordered_set<std::string>& SpaceNames() override;
    std::vector<std::string>& SpaceOrder() override;
    void RefreshProperties() override;
    int& VersionNumber() override { return project_.VersionNumber(); }
    std::vector<std::pair<std::string, std::vector<std::string>>> ListKits() const override;
    void ForgetKits() override;
    void AddKit(const std::string& name, const std::vector<GameObject*>& prototypes,
                const std::vector<std::string>& unloaded) override;
    void SetCurrentKit(const std::string& name) override;
    void RebuildQuickWindow() override;

    // The four windows in the order the frame updates them: back, properties, quick, console.
    std::vector<EditorWindow*> Windows() const;
    // True when the windows are children of the back window (X11); else they stay top-level.
    bool WindowsReparented() const { return windowsReparented_; }
    // Frames run so far; the first frame is frame 1.
    long Frame() const { return frame_; }

private:
    // EditorCommands: what widget functions ask of the driver.
    bool SaveProject(const std::string& subfolder, const std::string& project) override;
    bool SaveBackup() override;
    void LoadProject(const std::string& unused) override;
    std::string GetTimeStamp() const override;
    std::string GetProjectName() const override;
    void RefreshQuickWindow() override;
    void DuplicateObject() override;
    bool ImportDroppedFile(const std::string& path, int kind) override;
    bool IsMouseInGameWindow() override;
    void RunKeyCommand(const EditorKeyCommand& command) override;

    // WidgetInput: what the widgets read of the mouse and the keys.
    glm::vec3 WindowMouse(SDL_Window* window) const override;
    bool IsMouseInWindow(SDL_Window* window) const override;
    bool LeftButtonDown() const override;
    bool ClickedIn(SDL_Window* window) const override;
    bool DoubleClickedIn(SDL_Window* window) const override;
    bool ReturnTriggered() const override;

    // The events the game-view tools take: clicks, the right-button pan, the wheel, files dropped on the game
    // window. Ctrl+Z and Ctrl+Y are commands of the key table (EditorInput).
    void HandleGameViewEvent(const SDL_Event& event);
    // A file dropped while the mouse is over the game view, on the game window: the game view's alone.
    bool DropsOnGameView(const SDL_DropEvent& drop);
    bool HandleWindowEvent(const SDL_WindowEvent& event);
    // The close prompt of the back window: Yes saves and ends the run when the save succeeded, No ends it,
    // Cancel keeps the editor open. A prompt that could not be shown counts as Yes.
    bool AskToClose();
    void CreateWindows();
    // The services see the windows and tools the driver holds now.
    void ShareWindows();
    void ShareTools();
    void RegisterSerializers();
    void ReparentWindows();
    void SetWindowIcons();
    // Minimises and restores the other windows with the back window when they are top-level windows; false
    // while the back window is minimised (the frame does nothing more).
    bool SyncWindows();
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
    // A press anywhere but on the focused box (another widget, another editor window, the game view) ends its
    // focus, so that typing after it goes into no box left behind; a press on another box then gives that
    // box the focus.
    void EndFocusAwayFromBox(const SDL_MouseButtonEvent& press);
    // The window whose shown lists hold the widget, or null when it is hidden or in none.
    EditorWindow* WindowShowing(const EditorUI* widget) const;

    bool quickEditor_;
    Engine* engine_;
    SerializationManager* serialization_ = nullptr;
    int lastBackWindowX_ = 1;
    int lastBackWindowY_ = 25;
    bool batteryBackupDone_ = false;
    // A single left click happened this frame (set by HandleEvent, cleared at the end of Update).
    bool clickedThisFrame_ = false;
    // The windows of this frame's single left click and of its double click; 0 for none.
    Uint32 clickWindowId_ = 0;
    Uint32 doubleClickWindowId_ = 0;

    // The object editor's name box renames a level object as it is typed; an archetype's prototype names
    // its file, so it takes a name only once the user ends it (Return, Tab) or leaves it (the box loses the
    // focus, the selection changes). Until then the typed name waits here.
    struct PendingRename {
        GameObject* prototype;
        std::string name;
        WidgetRef<EditorTextInput> box;
    };
    std::optional<PendingRename> pendingRename_;
    void RenameFromNameBox(GameObject& object, const std::string& name);
    // Renames the object (refusals are red lines); a refused name leaves `box` showing the stored one.
    void RenameShownIn(GameObject& object, const std::string& name, EditorTextInput* box);
    void CommitPendingRename();
    bool IsPrototype(const GameObject* object) const;

    // The services, handed out through the context.
    EditorMessageLines messages_;
    EditorProjectState project_;
    EditorActivation activation_;
    EditorSelection selection_;
    EditorFocus focus_;
    EditorSaveMarks saves_;
    std::unique_ptr<EditorResourceManager> editorResources_;
    // The context is also the widgets' WidgetServices; it refers to the factory made right after it.
    DriverContext context_;
    WidgetFactory widgetFactory_;

    // Owned by the driver. In this order they go last to first: the managers and the picture cache before
    // the windows (the cache's textures before their renderers), the back window's children before it.
    std::unique_ptr<EditorBackWindow> backWindow_;
    std::unique_ptr<EditorPropertiesWindow> propertiesWindow_;
    std::unique_ptr<EditorQuickWindow> quickWindow_;
    std::unique_ptr<EditorMessageWindow> messageWindow_;
    std::unique_ptr<ProjectSaver> saver_;
    std::unique_ptr<EditorKitHost> kitHost_;
    std::unique_ptr<KitManager> kitManager_;
    std::unique_ptr<EditorUndoRedoStack> undoRedo_;
    std::unique_ptr<LevelListManager> levelLists_;
    // What the tools, the undo records and the level lists see of the editor and the engine.
    std::unique_ptr<DriverEditingHost> editingHost_;
    std::unique_ptr<EditorRenderWindowController> renderController_;

    bool windowsReparented_ = false;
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

} // namespace KestrinEngine
