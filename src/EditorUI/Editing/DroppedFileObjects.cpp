// Giving dropped files to new and existing objects.
#include "EditorUI/Editing/DroppedFileObjects.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoCreate.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/ResourceImport.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/SpineComponent.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "Platform/ResourcePath.h"

#include <memory>

namespace KestrinEngine::DroppedFileObjects {

namespace {

constexpr float DroppedSpineSize = 1000.0f;

// The end of every set-up: the object wakes (its new component subscribes), is selected, and its creation
// goes on the undo stack with a snapshot of it as it is now.
void FinishSetUp(EditingHost& host, GameObject& object)
{
    object.SendAwake();
    host.SelectObject(&object);
    auto record = std::make_unique<EditorUndoRedoCreate>(host);
    record->SetAction();
    host.UndoStack().Push(std::move(record), EditorUndoRedoStack::CreationKind);
}

} // namespace

DroppedKind DroppedKindOf(const std::string& fileName)
{
    using namespace ResourceImport;
    if (!Platform::IsSafeFileName(fileName))
        return DroppedKind::None;
    if (HasExtension(ImageExtensions, fileName))
        return DroppedKind::Image;
    if (HasExtension(FontExtensions, fileName))
        return DroppedKind::Font;
    if (HasExtension(SpineExtensions, fileName))
        return DroppedKind::Spine;
    if (HasExtension(ShaderExtensions, fileName))
        return DroppedKind::Shader;
    return DroppedKind::None;
}

void SetSpriteTexture(Sprite& sprite, const std::string& name)
{
    sprite.SetTexture(name);
}

void SetSpriteShader(Sprite& sprite, const std::string& name)
{
    sprite.SetShader(name);
}

std::string ResourceName(const std::string& path, bool keepExtension)
{
    const std::string fileName = ResourceImport::FileNameOf(path);
    return keepExtension ? fileName : ResourceImport::BareNameOf(fileName);
}

void SetUpDroppedSprite(EditingHost& host, GameObject* object, const std::string& folder, SpriteSetter setter,
                        const std::string& path, bool keepExtension)
{
    if (!object)
        return;
    Sprite* sprite = object->AddComponent<Sprite>();
    ResourceImport::CopyFileIntoResources(path, folder);
    setter(*sprite, ResourceName(path, keepExtension));
    FinishSetUp(host, *object);
}

void SetUpDroppedSpine(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path)
{
    if (!object)
        return;
    SpineComponent* spine = object->AddComponent<SpineComponent>();
    ResourceImport::CopyFileIntoResources(path, folder);
    spine->SetSpineData(ResourceName(path, false));
    // Before the creation is recorded, so that redoing it brings the skeleton back at the same size.
    spine->size = DroppedSpineSize;
    FinishSetUp(host, *object);
}

void SetUpDroppedText(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path)
{
    if (!object)
        return;
    SpriteText* text = object->AddComponent<SpriteText>();
    ResourceImport::CopyFileIntoResources(path, folder);
    text->SetFont(ResourceName(path, true));
    FinishSetUp(host, *object);
}

void ApplyDroppedSpriteFile(GameObject* object, const std::string& folder, SpriteSetter setter,
                            const std::string& path, bool keepExtension)
{
    if (!object)
        return;
    ResourceImport::CopyFileIntoResources(path, folder);
    if (Sprite* sprite = object->GetComponent<Sprite>())
        setter(*sprite, ResourceName(path, keepExtension));
}

void ApplyDroppedFont(GameObject* object, const std::string& folder, const std::string& path)
{
    if (!object)
        return;
    ResourceImport::CopyFileIntoResources(path, folder);
    if (SpriteText* text = object->GetComponent<SpriteText>())
        text->SetFont(ResourceName(path, true));
}

void ApplyDroppedSpine(GameObject* object, const std::string& folder, const std::string& path)
{
    if (!object)
        return;
    ResourceImport::CopyFileIntoResources(path, folder);
    if (SpineComponent* spine = object->GetComponent<SpineComponent>())
        spine->SetSpineData(ResourceName(path, false));
}

void ApplyDroppedParticleTexture(GameObject* object, const std::string& folder, const std::string& path)
{
    if (!object)
        return;
    ResourceImport::CopyFileIntoResources(path, folder);
    if (ParticleSystem* particles = object->GetComponent<ParticleSystem>())
        particles->SetTexture(ResourceName(path, true));
}

} // namespace KestrinEngine::DroppedFileObjects
