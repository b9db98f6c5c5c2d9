// The back window's frame, its bar and its menu rows.
#include "EditorUI/EditorBackWindow.h"

#include "EditorUI/DriverContext.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/ProjectSaver.h"
#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorGreeting.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Platform/OS/Battery.h"
#include "Platform/OS/NativeWindow.h"
#include "Platform/OS/WebLink.h"

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace KestrinEngine {

namespace {

// The battery line's colour for the charge.
int BatteryColour(int percent)
{
    // The bounds are exclusive and tested upwards, so the order matters: 9 is red, 10 and 29 are
    // yellow, 30 and 59 orange, 60 and above green.
    if (percent < 10)
        return EditorColours::Red;
    if (percent < 30)
        return EditorColours::Yellow;
    // Red sits in the low byte: 0xFF is 255, 0xA5 is 165, and the blue byte is 0.
    if (percent < 60)
        return 0x00A5FF; // orange (255, 165, 0)
    return EditorColours::Green;
}

std::string BatteryText(int percent)
{
    return "Battery Remaining: " + std::to_string(percent) + "%";
}

// Stands in a snap box built while there is no render controller to read the step from.
constexpr const char* SnapBoxText = "32";

} // namespace

EditorBackWindow::EditorBackWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context)
    : EditorWindow(window, renderer, context, "back")
    , scripts_(context.messages)
{
    // The lists are registered once. BuildLists later empties and refills these same objects, so a
    // rebuild needs no new registration.
    for (WidgetList* list :
         {&normalList_, &fileList_, &editList_, &createList_, &transformList_, &logList_, &playtestingList_})
        RegisterList(*list);
    BuildLists();
}

EditorBackWindow::~EditorBackWindow()
{
    // The body runs before the base class destructor, so the children are detached before the base
    // takes anything down. Each window given to KeepOnClose must still exist at this point.
    for (SDL_Window* child : keptChildren_)
        Platform::UnparentWindow(child);
}

void EditorBackWindow::Update(const double& dt)
{
    // Comes before the early return below, so scripts are polled every frame, whichever menu is
    // open.
    scripts_.Poll();
    // The rebuild is done here, before the shown list is walked, because BuildLists empties the
    // lists.
    if (rebuildLists_) {
        rebuildLists_ = false;
        BuildLists();
    }
    // The texts and the lists below share menuState_ as index and must stay in the same order,
    // which is also that of GetCurrentList: state 3 gives createList_ and "UI was null in create
    // list".
    static const char* const details[] = {"UI was null in normal list",     "UI was null in file list",
                                          "UI was null in edit list",       "UI was null in create list",
                                          "UI was null in transform list",  "UI was null in log list",
                                          "UI was null in playtesting list"};
    const WidgetList* const lists[] = {&normalList_,    &fileList_, &editList_,       &createList_,
                                       &transformList_, &logList_,  &playtestingList_};
    // Only the list shown is updated: while a menu is open the tool buttons can not be pressed.
    if (menuState_ < 0 || menuState_ > 6)
        return;
    // The list is picked before the call, so a button that changes menuState_ during it switches
    // the bar from the next Update on.
    UpdateAndDraw(*lists[menuState_], dt, "Update (Back Window)", details[menuState_]);
}

WidgetList& EditorBackWindow::GetCurrentList()
{
    // The switch exists only in the const overload. Casting const away is allowed because this
    // object is not const here and the lists are its own members.
    return const_cast<WidgetList&>(static_cast<const EditorBackWindow*>(this)->GetCurrentList());
}

const WidgetList& EditorBackWindow::GetCurrentList() const
{
    switch (menuState_) {
    case 1: return fileList_;
    case 2: return editList_;
    case 3: return createList_;
    case 4: return transformList_;
    case 5: return logList_;
    case 6: return playtestingList_;
    default: return normalList_;
    }
}

void EditorBackWindow::Refresh()
{
    for (const WidgetList* list : {&normalList_, &fileList_, &editList_, &createList_, &transformList_, &logList_})
        for (EditorUI* widget : *list)
            if (widget != nullptr)
                widget->Resize(renderer_);
    // Positions are computed from the window's width only while the lists are built, so a resize
    // of the widgets does not move them. Setting the flag leaves the lists untouched until the
    // next Update.
    rebuildLists_ = true;
}

int EditorBackWindow::Unit() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Whole-number division: a width of 1919 gives 95, and twenty units then leave 19 pixels over
    // at the right edge.
    return width / 20;
}

EditorButton* EditorBackWindow::AddButton(WidgetList& list, int x, int y, int w, int h, ActivateFunction function,
                                          const std::string& text)
{
    // Adopt makes the window the owner and the list holds a bare pointer, so clearing a list
    // destroys nothing by itself. The returned pointer is for setting the button up, not for
    // keeping across a rebuild.
    EditorButton* button = Adopt(context_.widgets.CreateButton(renderer_, x, y, w, h, function, false, false, text));
    list.push_back(button);
    return button;
}

EditorText* EditorBackWindow::AddText(WidgetList& list, const std::string& text, int x, int y, int w, int h, int colour)
{
    EditorText* label = Adopt(context_.widgets.CreateText(renderer_, text, x, y, w, h, colour));
    list.push_back(label);
    return label;
}

// Text typed into the component name boxes is not carried over, while the snap boxes read their
// step from the controller again. Pointers taken from the lists earlier are no longer in them
// afterwards, so widgets have to be looked up anew, as UpdateBatteryLife does by name.
void EditorBackWindow::BuildLists()
{
    // The widgets of the old lists go at the end of the frame (CollectUnlisted), when no list is walked.
    for (WidgetList* list :
         {&normalList_, &fileList_, &editList_, &createList_, &transformList_, &logList_, &playtestingList_})
        list->clear();
    BuildNormalList();
    BuildFileList();
    BuildEditList();
    BuildTransformList();
    BuildCreateList();
    BuildLogList();
    BuildPlaytestingList();
}

void EditorBackWindow::BuildNormalList()
{
    const int u = Unit();
    const int h = barHeight_;
    // Six menus of two units end at 12 units, where the battery line or the greeting starts.
    // Another menu here means moving both.
    const std::pair<const char*, ActivateFunction> menus[] = {
        {"File", FileMenuCall},           {"Help", HelpMenuCall},
        {"Transform", TransformMenuCall}, {"Create Component", CreateMenuCall},
        {"Log Complaint", LogMenuCall},   {"SVN", SvnMenuCall}};
    int x = 0;
    for (const auto& [text, function] : menus) {
        AddButton(normalList_, x, 0, 2 * u, h, function, text);
        x += 2 * u;
    }
    // Without a battery reading there is no label, and the greeting moves from unit 15 to unit 12
    // to close the gap.
    const std::optional<int> battery = Platform::BatteryPercent();
    if (battery) {
        EditorText* label = AddText(normalList_, BatteryText(*battery), 12 * u, 0, 3 * u, h, EditorColours::White);
        // UpdateBatteryLife finds the label by this name. Until its first call after a build the
        // line stays white.
        label->SetName(BatteryLabelName);
    }
    const std::string greeting = EditorGreeting::Greet(context_.project.GetUserName(), EditorGreeting::LoadTable());
    AddText(normalList_, greeting, (battery ? 15 : 12) * u, 0, 7 * u, h, EditorColours::White);

    // The tools form a second row below the menus, as squares of the bar's height: with 29 pixels
    // they start at x 0, 29, 58 and 87.
    const std::pair<const char*, ActivateFunction> tools[] = {
        {"EditorUI\\EightWayTranslationTool.png", TranslationToolCall},
        {"EditorUI\\RotationTool.png", RotationToolCall},
        {"EditorUI\\ScaleTool.png", ScaleToolCall},
        {"EditorUI\\PlayButton.png", PlayGameCall}};
    x = 0;
    for (const auto& [icon, function] : tools) {
        AddButton(normalList_, x, h, h, h, function, "")->SetIcon(renderer_, icon);
        x += h;
    }
}

// Each menu row starts with Nevermind, which sets menuState_ back to 0. Load also returns to the
// normal bar by itself, while Save leaves this row open.
void EditorBackWindow::BuildFileList()
{
    const int u = Unit();
    AddButton(fileList_, 0, 0, 2 * u, barHeight_, NevermindCall, "Nevermind");
    AddButton(fileList_, 2 * u, 0, 2 * u, barHeight_, SaveCall, "Save");
    AddButton(fileList_, 4 * u, 0, 2 * u, barHeight_, LoadCall, "Load");
}

// This is the row of the Help menu, menuState_ 2.
void EditorBackWindow::BuildEditList()
{
    const int u = Unit();
    AddButton(editList_, 0, 0, 2 * u, barHeight_, NevermindCall, "Nevermind");
    for (int page = 1; page <= 5; ++page) {
        EditorButton* help =
            AddButton(editList_, 2 * page * u, 0, 2 * u, barHeight_, ShowHelpCall, "Shortcuts " + std::to_string(page));
        // ShowHelpCall picks its page by this id, counting from 7: pages 1 to 5 get ids 7 to 11,
        // which are the entries 0 to 4 of its table.
        help->id_ = 6 + page;
    }
}

void EditorBackWindow::BuildTransformList()
{
    const int u = Unit();
    const int h = barHeight_;
    AddButton(transformList_, 0, 0, 2 * u, h, NevermindCall, "Nevermind");
    using Controller = EditorRenderWindowController;
    // The number is the label's left edge in units. The member pointer names the controller's step
    // that the box shows, so one loop serves all three.
    const std::tuple<const char*, int, ActivateFunction, int Controller::*> snaps[] = {
        {"Trans Snap", 2, TranslationSnapCall, &Controller::translationSnap_},
        {"Rot Snap", 5, RotationSnapCall, &Controller::rotationSnap_},
        {"Scale Snap", 8, ScaleSnapCall, &Controller::scaleSnap_}};
    EditorTextInput* previous = nullptr;
    for (const auto& [label, unit, function, snap] : snaps) {
        AddText(transformList_, label, unit * u, 0, 2 * u, h, EditorColours::White);
        EditorTextInput* box = Adopt(std::make_unique<EditorTextInput>(renderer_, context_, 1));
        box->SetRejects(true, true);
        box->SetPosition((unit + 2) * u, 0);
        box->SetSize(2 * u, h);
        // The box shows the step the tools snap by; the tools come after the windows.
        box->heldNumber_ = [&context = DriverContext::Of(context_), member = snap]() -> std::optional<double> {
            // The controller is looked up at each call, so the same box has no number now and the
            // real step once the controller exists.
            if (context.renderController == nullptr)
                return std::nullopt;
            return context.renderController->*member;
        };
        // Asking at once makes a rebuilt box show the current step instead of the starting text.
        if (const std::optional<double> held = box->heldNumber_())
            box->SetValue(*held, 0);
        else
            box->SetValue<std::string>(SnapBoxText, 0);
        box->activateFunction_ = function;
        // A box can only be linked once the next one exists: Trans Snap leads to Rot Snap and that
        // to Scale Snap, whose own target is not set here.
        if (previous != nullptr)
            previous->tabTarget_ = box->Ref<EditorTextInput>();
        previous = box;
        transformList_.push_back(box);
    }
    // Id 12 is entry 5 of the help table, the page on snapping.
    AddButton(transformList_, 11 * u, 0, 2 * u, h, ShowHelpCall, "Help")->id_ = 12;
}

void EditorBackWindow::BuildCreateList()
{
    const int u = Unit();
    const int h = barHeight_;
    AddButton(createList_, 0, 0, 2 * u, h, NevermindCall, "Nevermind");
    const std::tuple<const char*, const char*, int, ActivateFunction> generators[] = {
        {"Create CPP Component", "Cpp", 2, CreateCPPComponentCall},
        {"Create Lua Component", "Lua", 9, CreateLuaComponentCall}};
    for (const auto& [text, boxName, unit, function] : generators) {
        EditorButton* create = AddButton(createList_, unit * u, 0, 3 * u, h, function, text);
        EditorTextInput* box = Adopt(std::make_unique<EditorTextInput>(renderer_, context_, 1));
        box->SetRejects(false, false);
        // The name has to equal the box name that the matching create function searches for in the
        // shown row. With a different one the typed text is not found, and the user is told that
        // the name is empty.
        box->SetName(boxName);
        box->SetPosition((unit + 3) * u, 0);
        box->SetSize(4 * u, h);
        box->attachedWidget_ = create->Ref<EditorUI>();
        createList_.push_back(box);
    }
    AddButton(createList_, 15 * u, 0, 3 * u, h, nullptr, "Problem");
}

void EditorBackWindow::BuildLogList()
{
    const int u = Unit();
    AddButton(logList_, 0, 0, 2 * u, barHeight_, NevermindCall, "Nevermind");
    AddButton(logList_, 2 * u, 0, 2 * u, barHeight_, CreateComplaintCall, "Create Complaint");
    AddButton(logList_, 4 * u, 0, 2 * u, barHeight_, SendComplaintCall, "Send Complaint");
    // The button's name carries the link's address, which OpenLinkCall reads back when it is
    // pressed; an empty one gives an error message there.
    AddButton(logList_, 6 * u, 0, 2 * u, barHeight_, OpenLinkCall, "Log Issue")
        ->SetName(Platform::LinkAddress("Log Issue"));
}

// Push and Pull ask about unsaved edits before their script starts, unless that script is already
// running.
void EditorBackWindow::BuildPlaytestingList()
{
    const int u = Unit();
    AddButton(playtestingList_, 0, 0, 2 * u, barHeight_, NevermindCall, "Nevermind");
    AddButton(playtestingList_, 2 * u, 0, 2 * u, barHeight_, PushChangesCall, "Push Changes");
    AddButton(playtestingList_, 4 * u, 0, 2 * u, barHeight_, PullChangesCall, "Pull Changes");
}

void EditorBackWindow::UpdateBatteryLife(int percent)
{
    // Walks the normal bar whichever menu is shown, so the line is up to date when the user comes
    // back to it.
    for (EditorUI* widget : normalList_) {
        if (widget == nullptr)
            throw EditorException("Null Access", "UpdateBatteryLife", "UI was null");
        // The kind is checked along with the name because the cast below is valid only for an
        // EditorText.
        if (widget->GetName() == BatteryLabelName && widget->Type() == EditorUI::TextKind)
            static_cast<EditorText*>(widget)->SetText(BatteryColour(percent), BatteryText(percent));
    }
    // Done even if no battery label was found, but skipped while the driver has no saver.
    if (ProjectSaver* saver = DriverContext::Of(context_).saver)
        saver->CheckBattery(percent);
}

} // namespace KestrinEngine
