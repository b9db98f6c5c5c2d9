// The quick bar's functions.
#include "EditorUI/EditorQuickWindowCalls.h"

#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/KitManager.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <cstdlib>

namespace KestrinEngine {

namespace {

constexpr int Blue = 0xFF0000;
// Over empty ground a new object stands this far in front; over an object just in front of it.
constexpr float EmptyGroundZ = 10.0f;
constexpr double InFrontOf = 0.01;

void MarkLevelDirty(EditorEngine* editor)
{
    editor->GetSerializationManager()->MarkDirty(SerializerNames::Level);
}

// The first widget of the quick bar under the mouse, of a copy of its list: the functions below may rebuild
// the list.
EditorUI* WidgetUnderMouse(EditorEngine* editor, const char* function)
{
    EditorQuickWindow& quick = *editor->quickWindow_;
    const WidgetList widgets = quick.Widgets();
    for (EditorUI* widget : widgets) {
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

void RemoveFromKit(EditorEngine* editor, const std::string& name)
{
    editor->PushMessage(EditorColours::White, name);
    editor->kitManager_->RemoveArchetypeFromCurrentKit(name);
    MarkLevelDirty(editor);
}

// The dragged button and the one it was dropped on take each other's grid places and numbers.
void SwapButtons(EditorEngine* editor, EditorUI& target)
{
    EditorQuickWindow& quick = *editor->quickWindow_;
    const std::string name = editor->GetActivatedName();
    const std::string group = editor->GetActivatedGroup();
    for (EditorUI* dragged : quick.Widgets()) {
        if (dragged == nullptr || dragged == &target || dragged->GetName() != name || dragged->GetGroup() != group)
            continue;
        quick.PlaceInGrid(target, std::atoi(dragged->GetGroup().c_str()));
        quick.PlaceInGrid(*dragged, std::atoi(target.GetGroup().c_str()));
        std::swap(target.group_, dragged->group_);
        return;
    }
}

// The mouse's world position, with z just in front of the object under the mouse or at the empty-ground z.
glm::vec3 PlaceAtMouse(EditorEngine* editor)
{
    EditorRenderWindowController& tools = *editor->renderController_;
    glm::vec3 place = tools.MouseWorld();
    place.z = EmptyGroundZ;
    if (GameObject* under = tools.GetObjectFromMousePosition())
        place.z =
            static_cast<float>(static_cast<double>(under->GetComponent<Transform>()->GetTranslation().z) + InFrontOf);
    return place;
}

void Wake(GameObject& object)
{
    if (auto* listener = object.GetComponent<Events::EventListener<Events::Awake>>()) {
        const Events::Awake awake{};
        listener->Send(&awake);
    }
}

void PlaceArchetypeCopy(EditorEngine* editor, const std::string& name)
{
    MarkLevelDirty(editor);
    Engine& engine = *editor->GetEngine();
    const glm::vec3 place = PlaceAtMouse(editor);
    GameObject* copy = engine.GetSpace()->AddChild(new GameObject(name));
    const ArchetypeTable& archetypes = engine.Archetypes();
    const auto prototype = archetypes.find(name);
    if (prototype == archetypes.end() || prototype->second == nullptr)
        return;
    copy->CopyFrom(*prototype->second);
    Wake(*copy);
    if (Sprite* sprite = copy->GetComponent<Sprite>())
        sprite->SetShaderResource(engine.MinimalShader());
    copy->GetComponent<Transform>()->SetTranslation(place);
    editor->propertiesWindow_->Refresh();
}

} // namespace

void PreviousKitCall(EditorEngine* editor)
{
    editor->kitManager_->ScrollKits(-1);
}

void NextKitCall(EditorEngine* editor)
{
    editor->kitManager_->ScrollKits(1);
}

void DeleteKitFromDragButton(EditorEngine* editor)
{
    EditorUI* under = WidgetUnderMouse(editor, "DeleteKitFromDragButton");
    if (under != nullptr && under->GetName() != editor->GetActivatedName() &&
        under->GetName() != KitManager::SquareName)
        RemoveFromKit(editor, under->GetName());
}

void CreateObjectDraggedFromQuickWindow(EditorEngine* editor)
{
    const std::string name = editor->GetActivatedName();
    SDL_RaiseWindow(editor->quickWindow_->GetWindow());
    if (EditorUI* under = WidgetUnderMouse(editor, "CreateObjectDraggedFromQuickWindow")) {
        if (under->GetName() == EditorQuickWindow::DeleteTargetName) {
            if (name != KitManager::SquareName)
                RemoveFromKit(editor, name);
            return;
        }
        if (IsArchetypeButton(*under))
            SwapButtons(editor, *under);
    }
    if (editor->IsMouseInGameWindow())
        PlaceArchetypeCopy(editor, name);
}

void CreateSquareCall(EditorEngine* editor)
{
    if (!editor->IsMouseInGameWindow())
        return;
    Engine& engine = *editor->GetEngine();
    const glm::vec3 mouse = editor->renderController_->MouseWorld();
    GameObject* square = engine.GetSpace()->AddChild(new GameObject(KitManager::SquareName));
    Transform* transform = square->GetComponent<Transform>();
    transform->SetScale(glm::vec2(40.0f, 40.0f));
    transform->SetTranslation(glm::vec3(mouse.x, mouse.y, 1.0f));
    transform->SetRotation(0.0f);
    Sprite* sprite = square->AddComponent<Sprite>();
    sprite->SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    sprite->SetShaderResource(engine.MinimalShader());
    sprite->SetTexture("MISC_DefaultSquare.png");
    Wake(*square);
    // A new object is an edit like any other: the next save writes it.
    MarkLevelDirty(editor);
    editor->PushMessage(Blue, "Created Square");
}

} // namespace KestrinEngine
