// The editor driver: start-up, the frame's share, events, messages, factories and the project files' link.
#include "EditorUI/EditorEngine.h"

#include "Core/ErrorReport.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Keycodes.h"
#include "Core/Messages.h"
#include "EditorUI/DriverEditingHost.h"
#include "EditorUI/Editing/BankImport.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/Editing/ObjectDuplication.h"
#include "EditorUI/Editing/ProjectSaver.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorInterfaceDump.h"
#include "EditorUI/EditorKitHost.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/ArchetypesTab.h"
#include "EditorUI/Properties/AssetsTab.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/ExportTab.h"
#include "EditorUI/Properties/PropertiesTabCalls.h"
#include "EditorUI/Properties/SpaceTab.h"
#include "EditorUI/WidgetEvents.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "EditorUI/Widgets/ResourceImport.h"
#include "Engine.h"
#include "Platform/Json/JsonWriter.h"
#include "Platform/OS/AtomicFileWriter.h"
#include "Platform/OS/Battery.h"
#include "Platform/OS/LoginName.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/NativeWindow.h"
#include "Platform/OS/WholeFile.h"
#include "Serialization/KitSerializer.h"
#include "Serialization/ProjectSerializer.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "Serialization/WindowSerializer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace KestrinEngine {

namespace {

// Runs the editor around a game engine: it opens four software-rendered windows, builds the tools
// that work on them and shares raw pointers to both through one context. SDL events come in
// through HandleEvent, which offers them to the widgets first, then to the windows and last to the
// game-view tools. Update lets the windows act on what the events left behind, clears the click
// marks and finishes deferred work; Draw presents the result. An optional event script feeds the
// same SDL queue, one frame ahead. Windows must exist before their serializers, and the context
// must be refreshed whenever a window or tool is made or destroyed.
constexpr const char* IconPath = "./Resources/Textures/RurizavaVovevu.ico";
constexpr const char* NormalButtonSet[] = {"EditorButtonOn.png", "EditorButtonOff.png", "EditorButtonDown.png",
                                           "EditorButtonOut.png"};
constexpr const char* SelectedButtonSet[] = {"EditorButtonOff.png", "EditorButtonSelected.png", "EditorButtonDown.png",
                                             "EditorButtonOut.png"};

// The codes of the script's own requests, sent as SDL user events so that they come in order with the events
// pushed before and after them.
enum ScriptRequest : Sint32 {
    DumpRequest = 1,
    MarkRequest = 2
};

// Where the window of that id stands on the screen, whoever its parent is.
std::optional<SDL_Point> WindowScreenOrigin(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // SDL gives null for an id whose window has gone. An empty result keeps that case apart from
    // 0, 0, which is a real screen position.
    if (window == nullptr)
        return std::nullopt;
    const SDL_Rect area = Platform::ScreenRectangle(window);
    return SDL_Point{area.x, area.y};
}

SDL_Point SystemMousePosition()
{
    SDL_Point position{0, 0};
    SDL_GetGlobalMouseState(&position.x, &position.y);
    return position;
}

bool SwitchIsOn(const char* name)
{
    const char* value = std::getenv(name);
    // Unset, empty and "0" mean off and any other text means on, so even "false" switches it on.
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A chord holds its modifier keys around the key, as fingers do: the modifiers' keys with their bits.
std::vector<std::pair<SDL_Scancode, Uint16>> ChordKeys(Uint16 modifiers)
{
    // The keys come in the fixed order control, shift, alt, whatever the order in the script.
    // Control with shift gives two pairs, left control first; bits of the right-hand keys alone
    // give none.
    std::vector<std::pair<SDL_Scancode, Uint16>> keys;
    for (const auto& [key, bit] :
         {std::pair{SDL_SCANCODE_LCTRL, Uint16{KMOD_LCTRL}}, std::pair{SDL_SCANCODE_LSHIFT, Uint16{KMOD_LSHIFT}},
          std::pair{SDL_SCANCODE_LALT, Uint16{KMOD_LALT}}})
        if (modifiers & bit)
            keys.emplace_back(key, bit);
    return keys;
}

} // namespace

// ---- Start-up and shutdown ----

EditorEngine::LibraryUse::~LibraryUse()
{
    // Each flag is set after its library has started, so a constructor that throws halfway shuts
    // down just what it had begun. The font library goes first, the reverse of the start.
    if (ttf)
        TTF_Quit();
    if (video)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Turns a failed start into a null editor after reporting it. An EditorException goes to the
// editor's crash report; another standard exception is mailed by the engine, which is also told to
// quit, and is shown in a box. Anything not derived from std::exception passes through to the
// caller.
std::unique_ptr<EditorSeam> BuildEditorOrReport(Engine& engine,
                                                const std::function<std::unique_ptr<EditorSeam>()>& build)
{
    try {
        return build();
    } catch (const EditorException& error) {
        ReportEditorCrash(&engine, error, "EditorEngine Constructor Crashed");
    } catch (const std::exception& error) {
        // The engine's report: with no editor yet, the game's subject line.
        engine.MailErrorReport(error.what());
        engine.QuitGame();
        Platform::ShowMessageBox(Platform::MessageBoxKind::Error, "Don't worry. This is a feature.",
                                 MakeEditorErrorText(error.what()));
    }
    return nullptr;
}

std::unique_ptr<EditorSeam> EditorEngine::Create(Engine& engine, bool quickEditor)
{
    return BuildEditorOrReport(
        engine, [&]() -> std::unique_ptr<EditorSeam> { return std::make_unique<EditorEngine>(&engine, quickEditor); });
}

// Builds in stages, each using the one before: callbacks, SDL and fonts, windows, serializers,
// saver, kits, then the editing tools. ShareTools runs between stages because the context holds
// copies of the pointers, not the owners. The members above are initialised in the order the class
// declares them, whatever the order of this list, and several receive references to others.
// Throwing anywhere here destroys the finished members but does not run the destructor below.
EditorEngine::EditorEngine(Engine* engine, bool quickEditor)
    : quickEditor_(quickEditor)
    , engine_(engine)
    , serialization_(engine->Serializers())
    , messages_(SwitchIsOn("KESTRIN_EDITOR_ECHO"))
    , project_(Platform::GetSafeLoginName())
    , saves_(engine, engine->Serializers())
    , editorResources_(std::make_unique<EditorResourceManager>(messages_))
    , context_(WidgetServices{*this, *editorResources_, activation_, focus_, selection_, saves_, messages_,
                              engine->Serializers()},
               engine, *this, *this, widgetFactory_, project_)
    , widgetFactory_(context_)
    , pointer_(WindowScreenOrigin, SystemMousePosition)
{
    // Messages can arrive before the message window is built and while the editor is being torn
    // down, hence the test at each call instead of a stored window pointer.
    messages_.SetWindow([this](int colour, const std::string& text) {
        if (messageWindow_)
            messageWindow_->PushMessage(colour, text);
    });
    // A name still waiting for a prototype is settled before the object editor is opened for the
    // new selection, while the box it was typed into can still be corrected. The window test
    // covers selections made while no properties window exists.
    selection_.SetListener([this](GameObject* object) {
        CommitPendingRename();
        if (propertiesWindow_) {
            propertiesWindow_->OpenObjectEditor(object);
            propertiesWindow_->Refresh();
        }
    });
    context_.renameObject = [this](GameObject& object, const std::string& name) { RenameFromNameBox(object, name); };
    context_.nameEnded = [this] { CommitPendingRename(); };
    activation_.Install(&context_);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Couldn't initialize SDL: %s", SDL_GetError());
        LogMessage("Failed SDL_Init(SDL_INIT_VIDEO)\n", StandardOutput);
        throw EditorException("SDL Failure", "EditorEngine Constructor", "SDL Failed to init");
    }
    // Set after the success test, so that a failed SDL_Init is not followed by a shutdown of the
    // video subsystem.
    libraries_.video = true;
    if (TTF_Init() != 0) {
        LogMessage(std::string("SDL_ttf could not initialize! SDL_ttf Error: ") + TTF_GetError() + "\n",
                   StandardOutput);
        throw EditorException("SDL Failure", "EditorEngine Constructor", "TTF_Init Failed");
    }
    libraries_.ttf = true;

    batteryBackupDone_ = false;
    dumpPath_ = Environment("KESTRIN_UI_DUMP");

    // The window serializers registered next take the SDL windows themselves, so the windows have
    // to exist by now.
    CreateWindows();
    RegisterSerializers();
    ProjectSaver::Services saving;
    saving.serializers = serialization_;
    saving.engine = engine_;
    saving.editor = this;
    saving.dropSelection = [this] { selection_.Select(nullptr); };
    saving.reportCrash = [this](const EditorException& error, const std::string& site) {
        ReportEditorCrash(engine_, error, site);
    };
    saving.userName = project_.GetUserName();
    saver_ = std::make_unique<ProjectSaver>(std::move(saving));
    ShareTools();
    // The registered categories for the back window, the kits and the project are not in this
    // list. The loads come before the windows are re-parented below.
    for (const char* category : {SerializerNames::MessageWindow, SerializerNames::PropertiesWindow,
                                 SerializerNames::QuickWindow, SerializerNames::RenderWindow})
        serialization_->Load(category, EditorProject);
    ReparentWindows();
    SetWindowIcons();

    selection_.Select(nullptr);
    kitHost_ = std::make_unique<EditorKitHost>(context_);
    kitManager_ = std::make_unique<KitManager>(kitHost_.get());
    // Publishes the new kit manager before the quick window is refreshed, so that the refresh does
    // not run with the old null pointer in the context.
    ShareTools();
    RefreshQuickWindow();
    editingHost_ = std::make_unique<DriverEditingHost>(context_);
    renderController_ = std::make_unique<EditorRenderWindowController>(*editingHost_);
    undoRedo_ = std::make_unique<EditorUndoRedoStack>();
    levelLists_ = std::make_unique<LevelListManager>(*editingHost_);
    ShareTools();

    propertiesWindow_->currentTab_ = EditorPropertiesWindow::AssetsTab;
    propertiesWindow_->assetsPanel_ = 0;
    // Fills the resource name lists before the refresh, which builds the Assets tab chosen just
    // above.
    levelLists_->ScanResources();
    propertiesWindow_->Refresh();

    messages_.Push(EditorColours::Green, "Use the num pad to switch between panels.");
    UpdateReportIdentity();
    LoadEventScript();
    // Each Update queues the steps of the frame after it, so nothing else would queue those of the
    // first frame.
    PushScriptedEvents(1);
}

// Takes the editor apart from the users down to what they use: the render controller and level
// lists go before the editing host they refer to, and the kit manager before its own host. The
// context is refreshed along the way so that the parts still alive find null there instead of a
// pointer to a destroyed object.
EditorEngine::~EditorEngine()
{
    ErrorReport::SetEditorIdentity(std::nullopt);
    // The engine's registry outlives the driver: the serializers bound to the editor's windows leave it.
    for (const std::string& category : registeredSerializers_)
        serialization_->Unregister(category);
    renderController_.reset();
    levelLists_.reset();
    undoRedo_.reset();
    editingHost_.reset();
    kitManager_.reset();
    kitHost_.reset();
    saver_.reset();
    ShareTools();
    editorResources_.reset();
    // The owning pointer is emptied before the window is destroyed, so a message pushed during its
    // destruction finds no window and is not sent to a dying one.
    messageWindow_.reset();
    ShareWindows();
    quickWindow_.reset();
    ShareWindows();
    // This is a second pointer to the properties window, which ShareWindows does not touch, so it
    // is cleared by hand before the window goes.
    context_.choosers = nullptr;
    propertiesWindow_.reset();
    ShareWindows();
    backWindow_.reset();
    ShareWindows();
}

void EditorEngine::CreateWindows()
{
    // Software renderers that present without OpenGL leave the game's context current and untouched.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_DisplayMode desktop{};
    // Without a desktop size the layout falls back to 1920 by 1080, so the arithmetic below still
    // has usable numbers.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        desktop.w = 1920;
        desktop.h = 1080;
    }
    const int W = desktop.w;
    const int H = desktop.h;
    struct Placement {
        const char* title;
        int x, y, w, h;
        Uint32 flags;
    };
    // Hands back a window together with its renderer, or throws and leaves neither behind. The
    // caller's window object takes both over. Sizes are raised to at least 1 because the
    // subtractions can go below zero: with a desktop 100 high, 3 * 10 - 110 is -80.
    const auto make = [](const Placement& place, SDL_Renderer*& renderer) {
        SDL_Window* window =
            SDL_CreateWindow(place.title, place.x, place.y, std::max(place.w, 1), std::max(place.h, 1), place.flags);
        if (window == nullptr)
            throw EditorException("SDL Failure", "EditorEngine Constructor",
                                  std::string("SDL_CreateWindow failed: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            // The text is copied first, because destroying the window may replace SDL's last
            // error.
            const std::string reason = SDL_GetError();
            SDL_DestroyWindow(window);
            throw EditorException("SDL Failure", "EditorEngine Constructor", "SDL_CreateRenderer failed: " + reason);
        }
        return window;
    };
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window =
        make({"Kestrin Editor", 0, 0, W - 5, H - 75, SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED}, renderer);
    backWindow_ = std::make_unique<EditorBackWindow>(window, renderer, context_);
    ShareWindows();
    // On a 1920 by 1080 desktop this is 940 by 214 with its corner at 960, 540. The division by
    // ten is done in integers before the multiplication, so a height of 1079 counts as 107 tenths
    // and gives 211.
    window = make({"Quick Bar", W / 2, H / 2, W / 2 - 20, 3 * (H / 10) - 110, SDL_WINDOW_RESIZABLE}, renderer);
    quickWindow_ = std::make_unique<EditorQuickWindow>(window, renderer, context_);
    ShareWindows();
    // On 1920 by 1080 the width is 1920 - 6 * 192 - 50 = 718 and the height 7 * 108 - 105 = 651.
    window =
        make({"Properties", W / 2, H / 2, W - 6 * (W / 10) - 50, 7 * (H / 10) - 105, SDL_WINDOW_RESIZABLE}, renderer);
    propertiesWindow_ = std::make_unique<EditorPropertiesWindow>(window, renderer, context_);
    propertiesWindow_->backWindowCalls_ = {SaveCall, LoadCall, ProjectNameCall, OpenLinkCall};
    // The choosers are served by the properties window itself, so this pointer is valid just as
    // long as that window.
    context_.choosers = propertiesWindow_.get();
    ShareWindows();
    window = make({"Console Window", W / 2, H / 2, W / 2 - 20, 3 * (H / 10) - 110, SDL_WINDOW_RESIZABLE}, renderer);
    messageWindow_ = std::make_unique<EditorMessageWindow>(window, renderer, context_);
    ShareWindows();
}

// The context keeps plain pointers that do not follow the owners. Call this after every creation
// or reset of a window; an absent window is then seen as null.
void EditorEngine::ShareWindows()
{
    context_.backWindow = backWindow_.get();
    context_.propertiesWindow = propertiesWindow_.get();
    context_.quickWindow = quickWindow_.get();
    context_.messageWindow = messageWindow_.get();
}

// Copies whatever tools exist at the moment, null for the rest, so it can be called in the middle
// of start-up and shutdown. A tool replaced without a call here would leave its old address in the
// context.
void EditorEngine::ShareTools()
{
    context_.kitManager = kitManager_.get();
    context_.undoRedo = undoRedo_.get();
    context_.levelLists = levelLists_.get();
    context_.editingHost = editingHost_.get();
    context_.renderController = renderController_.get();
    context_.saver = saver_.get();
}

void EditorEngine::RegisterSerializers()
{
    const auto add = [this](std::unique_ptr<SerialObject> serializer) {
        // The name has to be read before the move on the next line empties the pointer. The list
        // of names is what the destructor unregisters and what the placement checks walk through.
        registeredSerializers_.push_back(serializer->GetName());
        serialization_->Register(std::move(serializer));
    };
    add(std::make_unique<KitSerializer>(engine_, SerializerNames::Kits));
    add(std::make_unique<WindowSerializer>(engine_, SerializerNames::BackWindow, backWindow_->GetWindow()));
    add(std::make_unique<WindowSerializer>(engine_, SerializerNames::PropertiesWindow, propertiesWindow_->GetWindow()));
    add(std::make_unique<WindowSerializer>(engine_, SerializerNames::MessageWindow, messageWindow_->GetWindow()));
    add(std::make_unique<WindowSerializer>(engine_, SerializerNames::QuickWindow, quickWindow_->GetWindow()));
    // The game window belongs to the engine, yet its place is kept among the editor's, so it is
    // registered here and unregistered with the others.
    add(std::make_unique<WindowSerializer>(engine_, SerializerNames::RenderWindow, engine_->Window()));
    add(std::make_unique<ProjectSerializer>(engine_, SerializerNames::Project));
}

void EditorEngine::ReparentWindows()
{
    SDL_Window* back = backWindow_->GetWindow();
    windowsReparented_ = true;
    for (SDL_Window* child :
         {propertiesWindow_->GetWindow(), quickWindow_->GetWindow(), messageWindow_->GetWindow(), engine_->Window()})
        windowsReparented_ = Platform::ReparentWindow(child, back) && windowsReparented_;
    // The game window is the engine's and lives on after the editor.
    backWindow_->KeepOnClose(engine_->Window());
}

void EditorEngine::SetWindowIcons()
{
    SDL_Surface* icon = IMG_Load(IconPath);
    // A missing icon is no reason to stop: the windows keep the system's default.
    if (icon == nullptr)
        return;
    for (SDL_Window* window : {backWindow_->GetWindow(), messageWindow_->GetWindow(), propertiesWindow_->GetWindow(),
                               quickWindow_->GetWindow(), engine_->Window()})
        SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon for each window, so the surface can be freed once all are
    // set.
    SDL_FreeSurface(icon);
}

// ---- The frame ----

std::vector<EditorWindow*> EditorEngine::Windows() const
{
    // The game window is not in the list, as it is no EditorWindow. During construction and
    // shutdown entries can be null, so code that may run then has to test them.
    return {backWindow_.get(), propertiesWindow_.get(), quickWindow_.get(), messageWindow_.get()};
}

// Tells Update whether the frame's work is worth doing, which is not so while the main window is
// minimised. Where re-parenting failed, it also makes the other windows follow the main one.
bool EditorEngine::SyncWindows()
{
    const Uint32 backFlags = SDL_GetWindowFlags(backWindow_->GetWindow());
    const bool backMinimised = (backFlags & SDL_WINDOW_MINIMIZED) != 0;
    // Children of the back window are hidden, shown and raised with it by the window system.
    if (windowsReparented_)
        return !backMinimised;
    SDL_Window* const others[] = {quickWindow_->GetWindow(), engine_->Window(), propertiesWindow_->GetWindow(),
                                  messageWindow_->GetWindow()};
    // The two flags keep the requests from being repeated each frame. If the main window is
    // minimised and one of the four others is still open, all four are minimised; next frame
    // allMinimised is true and nothing more is asked.
    bool allMinimised = true;
    bool anyMinimised = false;
    for (SDL_Window* window : others) {
        const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
        allMinimised = allMinimised && minimised;
        anyMinimised = anyMinimised || minimised;
    }
    for (SDL_Window* window : others) {
        if (backMinimised && !allMinimised)
            SDL_MinimizeWindow(window);
        else if (!backMinimised && anyMinimised)
            SDL_RestoreWindow(window);
        // Raising the others with the focused main window keeps them from vanishing behind it when
        // they are not its children.
        if (backFlags & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_INPUT_GRABBED))
            SDL_RaiseWindow(window);
    }
    return !backMinimised;
}

// Runs one editor frame: all four windows are cleared, then updated in a fixed order with the
// game-view tools before the message window. The part after the catch settles what events and
// widgets left behind and runs for a minimised editor too.
void EditorEngine::Update(double deltaTime)
{
    ++frame_;
    try {
        if (SyncWindows()) {
            // A requested rescan is served before any window updates, so that they all see the
            // same resource lists in this frame.
            levelLists_->ServeRescanRequest();
            if (const std::optional<int> battery = Platform::BatteryPercent())
                backWindow_->UpdateBatteryLife(*battery);
            for (EditorWindow* window : Windows()) {
                if (window == messageWindow_.get())
                    SDL_SetRenderDrawColor(window->GetRenderer(), 15, 15, 15, 255);
                else
                    SDL_SetRenderDrawColor(window->GetRenderer(), 0, 0, 30, 255);
                SDL_RenderClear(window->GetRenderer());
            }
            backWindow_->Update(deltaTime);
            propertiesWindow_->Update(deltaTime);
            quickWindow_->Update(deltaTime);
            renderController_->Update();
            messageWindow_->Update(deltaTime);
        }
    } catch (const EditorException& error) {
        ReportEditorCrash(engine_, error, "");
    }
    // The click marks were set by HandleEvent and have now been offered to every window. Left
    // standing, one press would count again in the next frame.
    clickedThisFrame_ = false;
    clickWindowId_ = 0;
    doubleClickWindowId_ = 0;
    DropFocusFromUnshownBox();
    // A prototype's name typed into a box the user has left is taken now.
    if (pendingRename_ && (!pendingRename_->box || focus_.Get() != pendingRename_->box.Get()))
        CommitPendingRename();
    // Widgets that left every list during this frame go now, when nothing walks a list any more.
    for (EditorWindow* window : Windows())
        window->CollectUnlisted();
    // The dump is written after the updates and the clean-up, so it shows the finished frame. The
    // request is then cleared to give one file write per request.
    if (dumpRequested_) {
        WriteInterfaceDump(*dumpRequested_);
        dumpRequested_.reset();
    }
    UpdateReportIdentity();
    // These steps wait in SDL's queue until the next events are handled, so they act on the coming
    // frame and not on the one just finished.
    PushScriptedEvents(frame_ + 1);
}

bool EditorEngine::IsPrototype(const GameObject* object) const
{
    // Compares addresses and does not look into the object. That lets CommitPendingRename ask
    // about a pointer whose object may already have been deleted.
    for (const auto& [name, prototype] : engine_->Archetypes())
        if (prototype == object)
            return true;
    return false;
}

// A placed object is renamed at once. A prototype's name is just noted, each call replacing the
// last, and waits until the box loses the focus, the selection changes or the box reports its end.
void EditorEngine::RenameFromNameBox(GameObject& object, const std::string& name)
{
    EditorTextInput* box = focus_.Get();
    if (IsPrototype(&object)) {
        // The box is held by a WidgetRef instead of a plain pointer, because the widget may be
        // destroyed while the name waits.
        pendingRename_ = PendingRename{&object, name, box ? box->Ref<EditorTextInput>() : WidgetRef<EditorTextInput>()};
        return;
    }
    pendingRename_.reset();
    RenameShownIn(object, name, box);
}

void EditorEngine::RenameShownIn(GameObject& object, const std::string& name, EditorTextInput* box)
{
    // The box goes back to the object's real name when the rename is refused: typing "Door" for an
    // object that stays "Wall" shows "Wall" again. If the object already bears the typed name, a
    // false result changes nothing in the box.
    if (!RenameObject(context_, object, name) && object.GetName() != name && box != nullptr)
        box->SetValue(object.GetName(), 0);
}

void EditorEngine::CommitPendingRename()
{
    if (!pendingRename_)
        return;
    // The request is taken out before it is carried out. Should the rename itself lead back here,
    // through a selection change for example, the nested call finds nothing pending and returns.
    const PendingRename pending = std::move(*pendingRename_);
    pendingRename_.reset();
    // The prototype may have gone meanwhile (deleted, or the project loaded again).
    if (IsPrototype(pending.prototype))
        RenameShownIn(*pending.prototype, pending.name, pending.box.Get());
}

// Gives the window with the widget in one of its shown lists, or null when the widget is hidden,
// absent or on a list not shown at present. Only addresses are compared in the search, but hidden_
// is read first, so the widget must still exist.
EditorWindow* EditorEngine::WindowShowing(const EditorUI* widget) const
{
    if (widget == nullptr || widget->hidden_)
        return nullptr;
    for (EditorWindow* window : Windows())
        for (const WidgetList* list : window->ShownLists())
            if (std::find(list->begin(), list->end(), widget) != list->end())
                return window;
    return nullptr;
}

void EditorEngine::DropFocusFromUnshownBox()
{
    // A box on a closed tab or panel would otherwise go on receiving the keys with nothing to show
    // for it.
    if (focus_.Get() != nullptr && WindowShowing(focus_.Get()) == nullptr)
        focus_.Reset();
}

// Runs before the widgets see the press, so a press on another text box first ends the old focus
// and that box can then take it. A press inside the focused box leaves it alone.
void EditorEngine::EndFocusAwayFromBox(const SDL_MouseButtonEvent& press)
{
    const EditorTextInput* focused = focus_.Get();
    if (focused == nullptr)
        return;
    const EditorWindow* window = WindowShowing(focused);
    // The window ids are compared too, because the box's own mouse test does not say which window
    // was pressed.
    if (window != nullptr && window->GetWindowId() == press.windowID && focused->IsMouseOver(window->GetWindow()))
        return;
    focus_.Reset();
}

void EditorEngine::Draw()
{
    // The drawing itself happened during Update, so this just puts the finished pictures on the
    // screen.
    for (EditorWindow* window : Windows())
        SDL_RenderPresent(window->GetRenderer());
}

void EditorEngine::UpdateReportIdentity()
{
    const std::string stamp = GetTimeStamp();
    // This is called every frame, so the identity is built again just when the stamp differs from
    // the last one. Before the saver exists the stamp is an empty string.
    if (stamp == reportStamp_)
        return;
    reportStamp_ = stamp;
    ErrorReport::SetEditorIdentity(ErrorReport::EditorIdentity{project_.GetUserName(), stamp});
}

// ---- Events ----

EditorWindow* EditorEngine::WindowOf(Uint32 windowId) const
{
    // The null test matters while the windows are still being built or taken down. The game
    // window's id gives null, and callers treat that as none of the editor's windows.
    for (EditorWindow* window : Windows())
        if (window != nullptr && window->GetWindowId() == windowId)
            return window;
    return nullptr;
}

// Returns true when the program should quit. The order counts: the pointer tracker first, the end
// of a drag, the loss of focus, the widgets, the editor's own handling and finally the game view.
bool EditorEngine::HandleEvent(const SDL_Event& event)
{
    bool quit = false;
    // The tracker sees every event, even one a widget takes afterwards, so the global mouse
    // position does not fall behind.
    pointer_.See(event);
    try {
        // A release ends the game view's drag or pan wherever it happens, also when a widget takes it.
        if (event.type == SDL_MOUSEBUTTONUP && renderController_)
            renderController_->HandleMouseUp(event.button.button);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            EndFocusAwayFromBox(event.button);
        // The widgets see their events first; what they take (a press on the open drop-down list, a key of
        // the focused text box; never a dropped file) goes no further.
        if (SendToWidgets(context_, event))
            return false;
        switch (event.type) {
        case SDL_QUIT:
            // A termination request (a signal, the session ending), not a window's close button: no prompt.
            quit = true;
            break;
        case SDL_WINDOWEVENT: quit = HandleWindowEvent(event.window); break;
        case SDL_MOUSEMOTION:
            // The position is kept per window in that window's own coordinates. The message window
            // is left out, so its stored position is not updated from here.
            if (EditorWindow* window = WindowOf(event.motion.windowID); window && window != messageWindow_.get())
                window->mousePosition_ =
                    glm::vec3(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), 0.0f);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // No window manager gives a child window the keyboard: the click does.
            if (SDL_Window* clicked = SDL_GetWindowFromID(event.button.windowID);
                clicked != nullptr && Platform::HasParentWindow(clicked))
                SDL_SetWindowInputFocus(clicked);
            // SDL counts quick successive presses. The first sets the click mark and any later
            // one, a third as well as a second, the double-click mark, so the two marks come from
            // different presses.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 1) {
                clickedThisFrame_ = true;
                clickWindowId_ = event.button.windowID;
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                doubleClickWindowId_ = event.button.windowID;
            }
            break;
        case SDL_KEYDOWN: EditorInput::KeyDown(context_, event.key); break;
        case SDL_MOUSEWHEEL: EditorInput::Wheel(context_, event.wheel); break;
        case SDL_DROPFILE:
            // The two receivers use the same test with opposite results: a drop outside the game
            // view is handled here, one on it by HandleGameViewEvent below.
            if (event.drop.file != nullptr && !DropsOnGameView(event.drop))
                EditorInput::FileDropped(context_, event.drop.file);
            break;
        default:
            // Zero means that no event type was registered for the script, so no event may be
            // matched against it.
            if (scriptEventType_ != 0 && event.type == scriptEventType_)
                HandleScriptRequest(event.user);
            break;
        }
        HandleGameViewEvent(event);
    } catch (const EditorException& error) {
        ReportEditorCrash(engine_, error, "HandleEvent Crashed");
        quit = true;
    }
    // The editor is the one receiver of dropped files, and their names are SDL's to free.
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT)
        SDL_free(event.drop.file);
    return quit;
}

bool EditorEngine::HandleWindowEvent(const SDL_WindowEvent& event)
{
    EditorWindow* window = WindowOf(event.windowID);
    switch (event.event) {
    // The comparison comes first, so the question is put for the main window alone; closing
    // another window changes nothing here.
    case SDL_WINDOWEVENT_CLOSE: return window == backWindow_.get() && AskToClose();
    case SDL_WINDOWEVENT_MOVED:
        if (window == backWindow_.get()) {
            // The others are shifted by the distance moved, which keeps the layout. From 100, 50
            // to 130, 40 gives 30 and -10, and a window at 400, 200 goes to 430, 190. The last
            // position is stored even when the shift is not needed, so the next difference starts
            // from the right place.
            const int dx = event.data1 - lastBackWindowX_;
            const int dy = event.data2 - lastBackWindowY_;
            lastBackWindowX_ = event.data1;
            lastBackWindowY_ = event.data2;
            // Children of the back window move with it by themselves.
            if (!windowsReparented_) {
                for (SDL_Window* other : {messageWindow_->GetWindow(), propertiesWindow_->GetWindow(),
                                          quickWindow_->GetWindow(), engine_->Window()}) {
                    int x = 0;
                    int y = 0;
                    SDL_GetWindowPosition(other, &x, &y);
                    SDL_SetWindowPosition(other, x + dx, y + dy);
                }
            }
        }
        MarkMovedWindows();
        return false;
    // Each window lays itself out again for its new size. The game window matches no branch, but
    // its new size still reaches the check that marks changed placements.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (window == propertiesWindow_.get())
            propertiesWindow_->Refresh();
        else if (window == backWindow_.get())
            backWindow_->Refresh();
        else if (window == quickWindow_.get())
            quickWindow_->Refresh();
        else if (window == messageWindow_.get())
            messageWindow_->Refresh();
        MarkMovedWindows();
        return false;
    default: return false;
    }
}

bool EditorEngine::AskToClose()
{
    // The answer is the position in the button list: 0 for Yes, 1 for No. Cancel and any other
    // result fall to the default, which keeps the editor open.
    const int answer = Platform::ShowMessageBox(Platform::MessageBoxKind::Information, "Exiting Program",
                                                "Would you like to save before exiting?", {"Yes", "No", "Cancel"}, 2,
                                                backWindow_->GetWindow());
    switch (answer) {
    case Platform::NotShown:
        // Nobody could be asked (the reason is in red already): the window still closes, with the project
        // saved as Yes would, so that neither the editor nor the edits are kept hostage.
    case 0:
        // Edits that could not be saved are not thrown away with the editor.
        if (SaveProject("", EditorProject))
            return true;
        messages_.Push(EditorColours::Red, "Error: The project was not saved, so the editor stays open.");
        return false;
    case 1: return true;
    default: return false;
    }
}

void EditorEngine::StartedUp()
{
    // Takes the present places as the ones later moves are measured against, so it belongs after
    // start-up has finished placing the windows. The cast passes over the kit and project
    // serializers, which have no placement.
    for (const std::string& category : registeredSerializers_)
        if (auto* places = dynamic_cast<WindowSerializer*>(serialization_->Find(category)))
            places->KeepPlacement();
}

void EditorEngine::MarkMovedWindows()
{
    // The window system reports the editor's own moves (restoring the places, re-parenting) and moves that
    // change nothing as it reports the user's: only a place or size that differs from the kept one is an edit.
    // The windows inside the main window go where it goes, so a move of the main window marks them too.
    const auto* mainWindow = dynamic_cast<const WindowSerializer*>(serialization_->Find(SerializerNames::BackWindow));
    const bool mainWindowMoved = mainWindow != nullptr && mainWindow->MovedSinceKept();
    for (const std::string& category : registeredSerializers_) {
        const auto* places = dynamic_cast<const WindowSerializer*>(serialization_->Find(category));
        if (places != nullptr && (mainWindowMoved || places->MovedSinceKept()))
            serialization_->MarkDirty(category);
    }
}

// ---- Messages ----

void EditorEngine::PushMessage(unsigned colour, const std::string& text)
{
    messages_.Push(static_cast<int>(colour), text);
}

void EditorEngine::PushLogMessage(int level, std::string text)
{
    messages_.Push(EditorColours::ForLevel(level), text);
}

// ---- Selection, factories, the cache ----

std::string EditorEngine::GetProjectName() const
{
    return propertiesWindow_ ? propertiesWindow_->GetProjectName() : std::string();
}

// ---- The mouse ----

glm::vec3 EditorEngine::WindowMouse(SDL_Window* window) const
{
    // The properties window serves as the fallback for any id that is not one of the other three,
    // the game window's included. With no properties window the answer is zero.
    const Uint32 id = SDL_GetWindowID(window);
    for (const EditorWindow* candidate :
         {static_cast<const EditorWindow*>(backWindow_.get()), static_cast<const EditorWindow*>(quickWindow_.get()),
          static_cast<const EditorWindow*>(messageWindow_.get())})
        if (candidate != nullptr && candidate->GetWindowId() == id)
            return candidate->mousePosition_;
    return propertiesWindow_ ? propertiesWindow_->mousePosition_ : glm::vec3(0.0f);
}

void EditorEngine::RunKeyCommand(const EditorKeyCommand& command)
{
    EditorInput::Run(context_, command);
}

bool EditorEngine::LeftButtonDown() const
{
    return engine_->Input().IsLeftMouseDown();
}

bool EditorEngine::ClickedIn(SDL_Window* window) const
{
    // Holds from the press until the end of the next Update, so widgets have to ask during their
    // own update.
    return clickedThisFrame_ && window != nullptr && SDL_GetWindowID(window) == clickWindowId_;
}

bool EditorEngine::DoubleClickedIn(SDL_Window* window) const
{
    // SDL gives id 0 for an invalid window, and 0 is also the idle value here. Without the first
    // test such a window would seem double-clicked whenever nothing was.
    return doubleClickWindowId_ != 0 && window != nullptr && SDL_GetWindowID(window) == doubleClickWindowId_;
}

bool EditorEngine::ReturnTriggered() const
{
    return engine_ != nullptr && engine_->Input().KeyTriggered(Input::Keycodes::Return);
}

SDL_Point EditorEngine::GlobalMousePosition() const
{
    // Once the script has placed the pointer, its position wins over the real mouse until a later
    // step moves it, so a hand on the mouse does not disturb a scripted run.
    if (scriptedPointer_)
        return *scriptedPointer_;
    return pointer_.Position();
}

bool EditorEngine::IsMouseInWindow(SDL_Window* window) const
{
    const SDL_Point mouse = GlobalMousePosition();
    const SDL_Rect area = Platform::ScreenRectangle(window);
    // Both edges count as inside: a window at x 100 with width 50 accepts 100 to 150.
    return area.x <= mouse.x && mouse.x <= area.x + area.w && area.y <= mouse.y && mouse.y <= area.y + area.h;
}

// Asking has a side effect: the game window is raised each time, before the test and whatever its
// result. Callers therefore check the kind of event or button first.
bool EditorEngine::IsMouseInGameWindow()
{
    SDL_Window* game = engine_->Window();
    SDL_RaiseWindow(game);
    const SDL_Point mouse = GlobalMousePosition();
    const SDL_Rect area = Platform::ScreenRectangle(game);
    // The width is worked out from the height and the aspect ratio instead of taken from the
    // window: 600 high at 1.5 gives 900, with any fraction cut off. Space to the right of that
    // does not count as the game.
    const int width = static_cast<int>(static_cast<float>(engine_->WindowHeight()) * engine_->AspectRatio());
    const int height = engine_->WindowHeight();
    return area.x <= mouse.x && mouse.x <= area.x + width && area.y <= mouse.y && mouse.y <= area.y + height;
}

// ---- The project ----

void EditorEngine::RefreshQuickWindow()
{
    if (quickWindow_)
        quickWindow_->Refresh();
}

void EditorEngine::LoadProject(const std::string&)
{
    messages_.Push(EditorColours::White, "This is a depricated function.");
    messages_.Push(EditorColours::White, "Make sure ResourcesConfig has your project and restart the editor");
}

bool EditorEngine::SaveProject(const std::string& subfolder, const std::string& project)
{
    // Every result other than Saved becomes false, and AskToClose relies on that to keep the
    // editor open with its edits.
    return saver_->SaveProject(subfolder, project) == ProjectSaver::SaveResult::Saved;
}

bool EditorEngine::SaveBackup()
{
    return saver_->SaveBackup();
}

std::string EditorEngine::GetTimeStamp() const
{
    // Start-up and shutdown can ask while there is no saver, so that case gives an empty stamp.
    return saver_ ? saver_->GetTimeStamp() : std::string();
}

// ---- EditorLink ----

std::string& EditorEngine::ProjectName()
{
    // The caller gets the window's own string and can change it directly. The reference, like
    // those of the three methods below, is good just as long as the properties window exists.
    return propertiesWindow_->projectName_;
}

std::string& EditorEngine::StartLevel()
{
    return propertiesWindow_->startLevel_;
}

std::unordered_set<std::string>& EditorEngine::SpaceNames()
{
    return propertiesWindow_->spaceNames_;
}

std::vector<std::string>& EditorEngine::SpaceOrder()
{
    return propertiesWindow_->spaceOrder_;
}

void EditorEngine::RefreshProperties()
{
    propertiesWindow_->Refresh();
}

std::vector<std::pair<std::string, std::vector<std::string>>> EditorEngine::ListKits() const
{
    return kitManager_ ? kitManager_->ListKits() : std::vector<std::pair<std::string, std::vector<std::string>>>{};
}

void EditorEngine::ForgetKits()
{
    kitManager_->ForgetKits();
}

void EditorEngine::AddKit(const std::string& name, const std::vector<GameObject*>& prototypes,
                          const std::vector<std::string>& unloaded)
{
    // The kit is filled completely before it is handed over, because the move gives up the
    // pointer. Archetypes that could not be loaded are kept by name beside the real prototypes.
    auto kit = std::make_unique<Kit>(name);
    for (GameObject* prototype : prototypes)
        kit->Add(prototype);
    for (const std::string& archetype : unloaded)
        kit->KeepUnloaded(archetype);
    kitManager_->LoadKit(std::move(kit));
}

void EditorEngine::SetCurrentKit(const std::string& name)
{
    kitManager_->SetCurrentKit(name);
}

void EditorEngine::RebuildQuickWindow()
{
    RefreshQuickWindow();
}

// ---- Test switches: the event script and the interface dump ----

void EditorEngine::LoadEventScript()
{
    const std::string path = Environment("KESTRIN_EVENT_SCRIPT");
    if (path.empty())
        return;
    const Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (!file) {
        LogMessage("The event script " + path + " could not be read: " + file.error, Warning);
        return;
    }
    // A problem in the script does not stop it: each is logged as a warning and the parsed result
    // is still used.
    std::vector<std::string> problems;
    script_ = EditorEventScript::Parse(file.text, problems);
    for (const std::string& problem : problems)
        LogMessage("Event script " + path + ", " + problem, Warning);
    scriptEventType_ = SDL_RegisterEvents(1);
    // SDL returns the largest number when it has no event types left. Turned into 0, it makes the
    // dump and mark steps do nothing, while the other steps go on working.
    if (scriptEventType_ == static_cast<Uint32>(-1))
        scriptEventType_ = 0;
}

SDL_Window* EditorEngine::ScriptWindow(const std::string& name) const
{
    // The game window has no dump name, so the script reaches it by this fixed word. An unknown
    // name gives null, and the events made for it carry window id 0.
    if (name == "game")
        return engine_->Window();
    for (EditorWindow* window : Windows())
        if (window->DumpName() == name)
            return window->GetWindow();
    return nullptr;
}

// Turns the script's steps for one frame into SDL events in the order written. They then pass
// through HandleEvent like a user's own, apart from a resize, which is asked of the window
// directly.
void EditorEngine::PushScriptedEvents(long frame)
{
    if (!script_)
        return;
    for (const EditorEventScript::Step* step : script_->StepsAt(frame)) {
        using Action = EditorEventScript::Action;
        SDL_Window* window = ScriptWindow(step->window);
        const Uint32 windowId = window ? SDL_GetWindowID(window) : 0;
        SDL_Event event{};
        const auto push = [&event] { SDL_PushEvent(&event); };
        const auto mouse = [&](Uint32 type) {
            // The event is a union reused by several pushes in one step, so it is cleared to keep
            // fields of the previous kind from showing through. SDL_PushEvent copies it, which
            // makes the reuse possible.
            event = {};
            if (type == SDL_MOUSEMOTION) {
                event.type = SDL_MOUSEMOTION;
                event.motion.windowID = windowId;
                event.motion.x = step->x;
                event.motion.y = step->y;
            } else {
                event.type = type;
                event.button.windowID = windowId;
                event.button.button = step->button;
                event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                event.button.clicks = step->clicks;
                event.button.x = step->x;
                event.button.y = step->y;
            }
            const SDL_Rect area = Platform::ScreenRectangle(window);
            // The step is relative to the window and the pointer to the screen: 15, 20 in a window
            // at 200, 100 becomes 215, 120.
            scriptedPointer_ = SDL_Point{area.x + step->x, area.y + step->y};
            // The window system's pointer goes there too, as a user's hand would take it: buttons ask it
            // whether a release happened inside their window.
            SDL_WarpMouseGlobal(scriptedPointer_->x, scriptedPointer_->y);
            push();
        };
        const auto key = [&](Uint32 type, SDL_Scancode scancode, Uint16 modifiers) {
            event = {};
            event.type = type;
            // Keys are sent to the main window whatever window the step names.
            event.key.windowID = SDL_GetWindowID(backWindow_->GetWindow());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = scancode;
            event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
            event.key.keysym.mod = modifiers;
            push();
        };
        switch (step->action) {
        case Action::Motion: mouse(SDL_MOUSEMOTION); break;
        case Action::ButtonDown:
            // The motion goes first, as a button event does not update the window's stored mouse
            // position. Widgets would otherwise judge the press by where the pointer was before.
            mouse(SDL_MOUSEMOTION);
            mouse(SDL_MOUSEBUTTONDOWN);
            break;
        case Action::ButtonUp:
            mouse(SDL_MOUSEMOTION);
            mouse(SDL_MOUSEBUTTONUP);
            break;
        case Action::Click:
            mouse(SDL_MOUSEMOTION);
            mouse(SDL_MOUSEBUTTONDOWN);
            mouse(SDL_MOUSEBUTTONUP);
            break;
        case Action::Wheel:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.windowID = windowId;
            event.wheel.x = step->x;
            event.wheel.y = step->y;
            event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            push();
            break;
        case Action::KeyDown:
        case Action::KeyUp:
        case Action::KeyPress: {
            const std::vector<std::pair<SDL_Scancode, Uint16>> modifierKeys = ChordKeys(step->modifiers);
            // A KeyPress passes both this test and the one below, so it sends the down half and
            // the up half; KeyDown and KeyUp pass one each.
            if (step->action != Action::KeyUp) {
                Uint16 held = KMOD_NONE;
                for (const auto& [modifier, bit] : modifierKeys) {
                    // The bits build up as the keys go down: for control with shift, the first
                    // event carries control and the second both, before the main key is sent.
                    held |= bit;
                    key(SDL_KEYDOWN, modifier, held);
                }
                // SDL's global state is set at once, while the events wait in the queue. After a
                // KeyPress it is clear again before they are read, so handlers must take the chord
                // from the event's own modifier field; a lone KeyDown leaves it set.
                SDL_SetModState(static_cast<SDL_Keymod>(step->modifiers));
                key(SDL_KEYDOWN, step->scancode, step->modifiers);
            }
            if (step->action != Action::KeyDown) {
                key(SDL_KEYUP, step->scancode, step->modifiers);
                Uint16 held = step->modifiers;
                // Modifiers are released in reverse order, each losing its bit before its event is
                // sent. For control with shift, the release of shift still carries control and the
                // release of control carries nothing.
                for (auto it = modifierKeys.rbegin(); it != modifierKeys.rend(); ++it) {
                    held &= static_cast<Uint16>(~it->second);
                    key(SDL_KEYUP, it->first, held);
                }
                SDL_SetModState(KMOD_NONE);
            }
            break;
        }
        case Action::Text: {
            // SDL carries typed text in pieces of at most 31 bytes, never splitting a UTF-8 character.
            std::size_t start = 0;
            while (start < step->text.size()) {
                // One byte of SDL's buffer is left for the closing zero, which the cleared event
                // supplies. Forty plain letters therefore go as 31 and 9.
                std::size_t end = std::min(step->text.size(), start + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
                // Steps back while the cut would fall on a continuation byte: if a two-byte
                // character fills bytes 30 and 31, the cut moves from 31 to 30. The first
                // condition leaves at least one byte in each piece, so malformed text cannot stall
                // the loop.
                while (end > start + 1 && end < step->text.size() &&
                       (static_cast<unsigned char>(step->text[end]) & 0xC0) == 0x80)
                    --end;
                event = {};
                event.type = SDL_TEXTINPUT;
                event.text.windowID = windowId;
                std::memcpy(event.text.text, step->text.data() + start, end - start);
                push();
                start = end;
            }
            break;
        }
        case Action::Drop:
            event.type = SDL_DROPFILE;
            event.drop.windowID = windowId;
            // The copy has to come from SDL's allocator, because HandleEvent frees the name with
            // SDL_free as it does for a real drop.
            event.drop.file = SDL_strdup(step->text.c_str());
            push();
            break;
        case Action::Close:
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = windowId;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            push();
            break;
        case Action::Resize:
            // A real resize: SDL reports it with the window's own events.
            SDL_SetWindowSize(window, std::max(step->x, 1), std::max(step->y, 1));
            break;
        case Action::Move:
            Platform::MoveInParent(window, step->x, step->y);
            // SDL reports no move that it made itself; a window manager moving the window for the user would.
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = windowId;
            event.window.event = SDL_WINDOWEVENT_MOVED;
            event.window.data1 = step->x;
            event.window.data2 = step->y;
            push();
            break;
        case Action::Dump:
        case Action::Mark:
            if (scriptEventType_ == 0)
                break;
            event.type = scriptEventType_;
            event.user.code = step->action == Action::Dump ? DumpRequest : MarkRequest;
            // The event carries the step's address, not a copy, so the script must not be replaced
            // while such events are queued. The receiver turns the pointer back to const.
            event.user.data1 = const_cast<EditorEventScript::Step*>(step);
            push();
            break;
        case Action::Quit:
            event.type = SDL_QUIT;
            push();
            break;
        }
    }
}

void EditorEngine::HandleScriptRequest(const SDL_UserEvent& event)
{
    const auto* step = static_cast<const EditorEventScript::Step*>(event.data1);
    if (step == nullptr)
        return;
    // The dump is merely noted here and written at the end of Update. Two requests handled before
    // that leave the later label.
    if (event.code == DumpRequest)
        dumpRequested_ = step->text;
    else if (event.code == MarkRequest)
        LogMessage("[script] " + step->text + "\n", StandardOutput);
}

void EditorEngine::WriteInterfaceDump(const std::string& label) const
{
    if (dumpPath_.empty()) {
        LogMessage("The event script asks for an interface dump, but KESTRIN_UI_DUMP names no file", Warning);
        return;
    }
    Platform::AtomicFileWriter writer(dumpPath_);
    // The commit is tried just after a successful write, so a failed write is not put in place as
    // the dump. Either failure gives the same warning with the writer's reason.
    if (!writer.Write(Platform::JsonWriter::Write(DescribeInterface(*this, label))) || !writer.Commit())
        LogMessage("The interface dump " + dumpPath_ + " could not be written: " + writer.Error(), Warning);
}

// ---- Game-view editing: the tools on the game window, undo, dropped files ----

void EditorEngine::HandleGameViewEvent(const SDL_Event& event)
{
    // Receives what neither the widgets nor a quit took. The right button and the wheel must be
    // over the game picture; a left press is passed on without that test here.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Every press, however soon after the last: the press that selects an object is often followed at
        // once by the one that drags it, which the window system counts as a double click.
        if (event.button.button == SDL_BUTTON_LEFT)
            renderController_->HandleMouseDown();
        else if (event.button.button == SDL_BUTTON_RIGHT && IsMouseInGameWindow())
            renderController_->BeginPan();
        break;
    case SDL_MOUSEWHEEL:
        if (IsMouseInGameWindow())
            renderController_->ZoomView(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                        : event.wheel.y);
        break;
    case SDL_DROPFILE:
        // A file dropped on another editor window (a text box of the properties window) is that window's,
        // even where the window lies over the game view.
        if (event.drop.file != nullptr && DropsOnGameView(event.drop) &&
            renderController_->HandleFileDrop(event.drop.file)) {
            saves_.MarkLevelDirty();
            // The assets panels list what the drop copied into the project.
            levelLists_->ScanResources();
            propertiesWindow_->Refresh();
        }
        break;
    default: break;
    }
}

bool EditorEngine::DropsOnGameView(const SDL_DropEvent& drop)
{
    // The position alone is not enough, as another window may cover the game. Id 0 means that SDL
    // named no window, and then the position decides.
    return IsMouseInGameWindow() && (drop.windowID == 0 || drop.windowID == SDL_GetWindowID(engine_->Window()));
}

void EditorEngine::DuplicateObject()
{
    DuplicateSelectedObject(*editingHost_);
}

// Copies a dropped file into the resource folder for the given kind and lists it, or adds it to
// the sound banks. True means that the whole chain succeeded. The caller chooses the kind; the
// extension has to agree with it.
bool EditorEngine::ImportDroppedFile(const std::string& path, int kind)
{
    const std::string fileName = ResourceImport::FileNameOf(path);
    const std::size_t dot = fileName.rfind('.');
    // The part after the last dot counts, so "hero.old.png" gives "png". A name without a dot is
    // compared whole.
    const std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
    // The extensions are compared as the lists write them: "PNG" is an image, "Png" is not.
    const auto listed = [&extension](const std::vector<std::string>& extensions) {
        return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
    };
    // Shaders and skeletons are listed by their bare names, as the folder scan lists them, so that their tiles
    // name files that exist; a Spine atlas is copied beside its skeleton but is no skeleton of its own.
    struct Import {
        int kind;
        const std::vector<std::string>& extensions;
        const char* folder;
        std::unordered_set<std::string>* names;
        const char* listedExtension;
        bool keepExtension;
    };
    // Each row ties a kind to its extensions, its folder and the name set that shows it. The sets
    // are the level lists' own, so an insert is seen by the next refresh. A kind without a row,
    // such as 2, finds no match and ends in the error message below.
    const Import imports[] = {
        {0, ResourceImport::ImageExtensions, "Textures", &levelLists_->textureNames_, nullptr, true},
        {1, ResourceImport::ShaderExtensions, "Shaders", &levelLists_->shaderNames_, nullptr, false},
        {3, ResourceImport::BankExtensions, "Banks", nullptr, nullptr, false},
        {4, ResourceImport::FontExtensions, "Fonts", &levelLists_->fontNames_, nullptr, true},
        {5, ResourceImport::SpineExtensions, "Spine", &levelLists_->skeletonNames_, "skeleton", false},
    };
    const Import* match = nullptr;
    for (const Import& import : imports)
        if (import.kind == kind && listed(import.extensions))
            match = &import;
    const ResourceImport::ImportResult imported =
        match ? ResourceImport::ImportIntoResources(path, match->folder) : ResourceImport::ImportResult{};
    if (match == nullptr || imported.target.empty()) {
        messages_.Push(EditorColours::Red, "Error: This file does not match this type");
        propertiesWindow_->Refresh();
        return false;
    }
    // Nothing arrived from a failed import: the panel lists nothing and no bank is added for the project to save.
    if (!ResourceImport::TellImportOutcome(
            imported.outcome, path, match->folder,
            [this](int colour, const std::string& line) { messages_.Push(colour, line); }))
        return false;
    // The bank row is the one without a name set, so a missing set leads to the bank import in the
    // other branch. A new row without a set would go there too.
    if (match->names != nullptr) {
        // A row can restrict which of its files are listed. "hero.skeleton" is entered as "hero",
        // while an atlas is copied but not entered; an image keeps its full name, "hero.png".
        if (match->listedExtension == nullptr || extension == match->listedExtension)
            match->names->insert(match->keepExtension ? fileName : ResourceImport::BareNameOf(fileName));
    } else if (BankImport::AddImportedBank(engine_->GetBankEngine(), imported,
                                           [this](int colour, const std::string& line) {
                                               messages_.Push(colour, line);
                                           }) != BankImport::Outcome::Added) {
        // A bank that was copied but not added still refreshes the panel, and the false result
        // tells the caller that the import did not complete.
        propertiesWindow_->Refresh();
        return false;
    }
    propertiesWindow_->Refresh();
    return true;
}

// ---- Files ----

} // namespace KestrinEngine
