// Giving dropped files to new and existing objects.
#include "EditorUI/Editing/DroppedFileObjects.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoCreate.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Widgets/ResourceImport.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/SpineComponent.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "Platform/OS/ResourcePath.h"

#include <memory>

namespace KestrinEngine::DroppedFileObjects {

namespace {

constexpr float DroppedSpineSize = 1000.0f;

// A set-up: the component (get or add), the file copied, the component given its resource; then the
// object wakes (its new component subscribes), is selected, and its creation goes on the undo stack with a
// snapshot of it as it is now.
template <typename C, typename Give>
void SetUp(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path, Give&& give)
{
    if (!object)
        return;
    C* component = object->AddComponent<C>();
    ResourceImport::CopyFileIntoResources(path, folder);
    give(*component);
    object->SendAwake();
    host.SelectObject(object);
    auto record = std::make_unique<EditorUndoRedoCreate>(host);
    record->SetAction();
    host.UndoStack().Push(std::move(record), EditorUndoRedoStack::CreationKind);
}

// An apply operation: the file copied, whether or not the object has the component; the component, when
// there, given its resource.
template <typename C, typename Give>
void Apply(GameObject* object, const std::string& folder, const std::string& path, Give&& give)
{
    if (!object)
        return;
    ResourceImport::CopyFileIntoResources(path, folder);
    if (C* component = object->GetComponent<C>())
        give(*component);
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

const char* DroppedFolder(DroppedKind kind)
{
    switch (kind) {
    case DroppedKind::Image: return "Textures";
    case DroppedKind::Font: return "Fonts";
    case DroppedKind::Spine: return "Spine";
    case DroppedKind::Shader: return "Shaders";
    case DroppedKind::None: break;
    }
    return nullptr;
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
    SetUp<Sprite>(host, object, folder, path,
                  [&](Sprite& sprite) { setter(sprite, ResourceName(path, keepExtension)); });
}

void SetUpDroppedSpine(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path)
{
    SetUp<SpineComponent>(host, object, folder, path, [&](SpineComponent& spine) {
        spine.SetSpineData(ResourceName(path, false));
        // Before the creation is recorded, so that redoing it brings the skeleton back at the same size.
        spine.size = DroppedSpineSize;
    });
}

void SetUpDroppedText(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path)
{
    SetUp<SpriteText>(host, object, folder, path, [&](SpriteText& text) { text.SetFont(ResourceName(path, true)); });
}

void ApplyDroppedSpriteFile(GameObject* object, const std::string& folder, SpriteSetter setter, const std::string& path,
                            bool keepExtension)
{
    Apply<Sprite>(object, folder, path, [&](Sprite& sprite) { setter(sprite, ResourceName(path, keepExtension)); });
}

void ApplyDroppedFont(GameObject* object, const std::string& folder, const std::string& path)
{
    Apply<SpriteText>(object, folder, path, [&](SpriteText& text) { text.SetFont(ResourceName(path, true)); });
}

void ApplyDroppedSpine(GameObject* object, const std::string& folder, const std::string& path)
{
    Apply<SpineComponent>(object, folder, path,
                          [&](SpineComponent& spine) { spine.SetSpineData(ResourceName(path, false)); });
}

void ApplyDroppedParticleTexture(GameObject* object, const std::string& folder, const std::string& path)
{
    Apply<ParticleSystem>(object, folder, path,
                          [&](ParticleSystem& particles) { particles.SetTexture(ResourceName(path, true)); });
}

} // namespace KestrinEngine::DroppedFileObjects
