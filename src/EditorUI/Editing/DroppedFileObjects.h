// What a file dropped on the game view does to an object. A set-up operation gives a new object the
// component that shows the file (get or add), copies the file into its resource folder, hands the component
// the resource's name, wakes and selects the object and records its creation for undo. An apply operation
// copies the file and hands the name to a component the object already has; it adds, selects and records
// nothing. Every operation does nothing for a null object. Textures and fonts are named by their file name,
// shaders and Spine skeletons by the file name without its extension.
#pragma once

#include <string>

namespace KestrinEngine {

class EditingHost;
class GameObject;
class Sprite;

namespace DroppedFileObjects {

// The kinds of file that make or change objects; a file name that cannot name a resource file is of none.
enum class DroppedKind {
    None,
    Image,
    Font,
    Spine,
    Shader
};
DroppedKind DroppedKindOf(const std::string& fileName);
// The resource folder below "Resources" that files of the kind are copied into; null for None.
const char* DroppedFolder(DroppedKind kind);

// How a sprite takes a resource name: its texture or its shader.
using SpriteSetter = void (*)(Sprite& sprite, const std::string& name);
void SetSpriteTexture(Sprite& sprite, const std::string& name);
void SetSpriteShader(Sprite& sprite, const std::string& name);

// The resource name of a dropped path: its file name, or its bare name without `keepExtension`.
std::string ResourceName(const std::string& path, bool keepExtension);

void SetUpDroppedSprite(EditingHost& host, GameObject* object, const std::string& folder, SpriteSetter setter,
                        const std::string& path, bool keepExtension);
// A new Spine object draws its skeleton at size 1000.
void SetUpDroppedSpine(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path);
void SetUpDroppedText(EditingHost& host, GameObject* object, const std::string& folder, const std::string& path);

void ApplyDroppedSpriteFile(GameObject* object, const std::string& folder, SpriteSetter setter, const std::string& path,
                            bool keepExtension);
void ApplyDroppedFont(GameObject* object, const std::string& folder, const std::string& path);
void ApplyDroppedSpine(GameObject* object, const std::string& folder, const std::string& path);
void ApplyDroppedParticleTexture(GameObject* object, const std::string& folder, const std::string& path);

} // namespace DroppedFileObjects
} // namespace KestrinEngine
