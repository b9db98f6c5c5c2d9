// The quick bar's functions.
#include "EditorUI/EditorQuickWindowCalls.h"

#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/KitManager.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <cstdlib>

namespace KestrinEngine {

namespace {

// Carries out what the quick bar's buttons do, on state reached through the EditorContext. A
// drag's end is known only by the name and group in context.activation, so the functions look up
// the widget under the mouse, and SwapButtons also searches the bar for the dragged one.
// CreateObjectDraggedFromQuickWindow decides in a fixed order: the delete target ends the drag, an
// archetype button swaps, and the game view gets a copy. Taking an archetype out of a kit and
// placing an object both mark the level dirty.
constexpr int Blue = 0xFF0000;
// Over empty ground a new object stands this far in front; over an object just in front of it.
constexpr float EmptyGroundZ = 10.0f;
// Added to the z of the object found: one at z 2 gives a copy at about 2.01.
constexpr double InFrontOf = 0.01;

// The first widget of the quick bar under the mouse, of a copy of its list: the functions below may rebuild
// the list.
EditorUI* WidgetUnderMouse(EditorContext& context, const char* function)
{
    EditorQuickWindow& quick = *DriverContext::Of(context).quickWindow;
    const WidgetList widgets = quick.Widgets();
    for (EditorUI* widget : widgets) {
        // The caller's name goes into the exception, so a null entry is reported under the
        // function that met it. Widgets are tested in list order, so the earlier of two that
        // overlap wins.
        if (widget == nullptr)
            throw EditorException("Null Access", function, "UI was nullptr");
        if (widget->IsMouseOver(quick.GetWindow()))
            return widget;
    }
    return nullptr;
}

bool IsArchetypeButton(const EditorUI& widget)
{
    return widget.Type() == EditorUI::ButtonKind && !widget.GetGroup().empty();
}

void RemoveFromKit(EditorContext& context, const std::string& name)
{
    context.messages.Push(EditorColours::White, name);
    DriverContext::Of(context).kitManager->RemoveArchetypeFromCurrentKit(name);
    context.saves.MarkLevelDirty();
}

// The dragged button and the one it was dropped on take each other's grid places and numbers.
void SwapButtons(EditorContext& context, EditorUI& target)
{
    EditorQuickWindow& quick = *DriverContext::Of(context).quickWindow;
    const std::string name = context.activation.GetName();
    const std::string group = context.activation.GetGroup();
    for (EditorUI* dragged : quick.Widgets()) {
        // The activation holds text and no pointer, so the dragged widget is found by name and
        // group. The target is passed over, so a button cannot swap with itself.
        if (dragged == nullptr || dragged == &target || dragged->GetName() != name || dragged->GetGroup() != group)
            continue;
        // Both moves read the old groups, so the strings are exchanged after them. With the
        // dragged button in group "3" and the target in "7", the target goes to place 3, the
        // dragged one to place 7, and then the numbers change hands.
        quick.PlaceInGrid(target, std::atoi(dragged->GetGroup().c_str()));
        quick.PlaceInGrid(*dragged, std::atoi(target.GetGroup().c_str()));
        std::swap(target.group_, dragged->group_);
        return;
    }
}

// The mouse's world position, with z just in front of the object under the mouse or at the empty-ground z.
glm::vec3 PlaceAtMouse(EditorContext& context)
{
    EditorRenderWindowController& tools = *DriverContext::Of(context).renderController;
    glm::vec3 place = tools.MouseWorld();
    place.z = EmptyGroundZ;
    // An object found here must have a Transform, since its z is read without a test.
    if (GameObject* under = tools.GetObjectFromMousePosition())
        place.z =
            static_cast<float>(static_cast<double>(under->GetComponent<Transform>()->GetTranslation().z) + InFrontOf);
    return place;
}

void Wake(GameObject& object)
{
    // An object without an Awake listener is left as it is. The event lives on this stack frame,
    // so its address is valid only during the Send.
    if (auto* listener = object.GetComponent<Events::EventListener<Events::Awake>>()) {
        const Events::Awake awake{};
        listener->Send(&awake);
    }
}

void PlaceArchetypeCopy(EditorContext& context, const std::string& name)
{
    context.saves.MarkLevelDirty();
    Engine& engine = *context.engine;
    // Taken before the copy joins the space, so the copy cannot be the object found under the
    // mouse.
    const glm::vec3 place = PlaceAtMouse(context);
    GameObject* copy = engine.GetSpace()->AddChild(new GameObject(name));
    const ArchetypeTable& archetypes = engine.Archetypes();
    const auto prototype = archetypes.find(name);
    if (prototype == archetypes.end() || prototype->second == nullptr)
        return;
    copy->CopyFrom(*prototype->second);
    Wake(*copy);
    if (Sprite* sprite = copy->GetComponent<Sprite>())
        sprite->SetShaderResource(engine.MinimalShader());
    // Set after CopyFrom and Wake, so the mouse position replaces any translation they gave the
    // copy.
    copy->GetComponent<Transform>()->SetTranslation(place);
    DriverContext::Of(context).propertiesWindow->Refresh();
}

} // namespace

void PreviousKitCall(EditorContext& context)
{
    DriverContext::Of(context).kitManager->ScrollKits(-1);
}

void NextKitCall(EditorContext& context)
{
    DriverContext::Of(context).kitManager->ScrollKits(1);
}

void DeleteKitFromDragButton(EditorContext& context)
{
    EditorUI* under = WidgetUnderMouse(context, "DeleteKitFromDragButton");
    if (under != nullptr && under->GetName() != context.activation.GetName() &&
        under->GetName() != KitManager::SquareName)
        RemoveFromKit(context, under->GetName());
}

void CreateObjectDraggedFromQuickWindow(EditorContext& context)
{
    const std::string name = context.activation.GetName();
    SDL_RaiseWindow(DriverContext::Of(context).quickWindow->GetWindow());
    if (EditorUI* under = WidgetUnderMouse(context, "CreateObjectDraggedFromQuickWindow")) {
        // This branch returns for "Square" too, so dropping it here neither removes nor places
        // anything.
        if (under->GetName() == EditorQuickWindow::DeleteTargetName) {
            if (name != KitManager::SquareName)
                RemoveFromKit(context, name);
            return;
        }
        if (IsArchetypeButton(*under))
            SwapButtons(context, *under);
    }
    if (context.driver.IsMouseInGameWindow())
        PlaceArchetypeCopy(context, name);
}

void CreateSquareCall(EditorContext& context)
{
    if (!context.driver.IsMouseInGameWindow())
        return;
    Engine& engine = *context.engine;
    const glm::vec3 mouse = DriverContext::Of(context).renderController->MouseWorld();
    GameObject* square = engine.GetSpace()->AddChild(new GameObject(KitManager::SquareName));
    // The Transform is used without being added, so a new GameObject must bring one; the Sprite is
    // added below.
    Transform* transform = square->GetComponent<Transform>();
    transform->SetScale(glm::vec2(40.0f, 40.0f));
    transform->SetTranslation(glm::vec3(mouse.x, mouse.y, 1.0f));
    transform->SetRotation(0.0f);
    Sprite* sprite = square->AddComponent<Sprite>();
    sprite->SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    sprite->SetShaderResource(engine.MinimalShader());
    sprite->SetTexture("MISC_DefaultSquare.png");
    // Sent once scale, place and sprite are set, so a listener meets the finished square.
    Wake(*square);
    // A new object is an edit like any other: the next save writes it.
    context.saves.MarkLevelDirty();
    context.messages.Push(Blue, "Created Square");
}

} // namespace KestrinEngine
