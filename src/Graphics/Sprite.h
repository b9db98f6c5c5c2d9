// Sprite: draws its object as a textured quad (a cell of a sprite sheet), tinted, mirrored on request, in depth order.
// It subscribes in two stages: its Awake handler on the owner, which then subscribes the draw handler to the
// space's depth-sorted draw listener, so a sprite draws nothing before its object has woken. A sprite outside
// the camera's view is skipped and its time does not advance. A sprite whose shader has a batched stage joins
// the sprite batch during a draw send (see SpriteBatch); it looks the same either way.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace KestrinEngine {

class Texture;
struct Mesh;
struct SpriteUniforms;
namespace Graphics {
class Shader;
}

class Sprite : public Component {
public:
    explicit Sprite(GameObject* owner);
    ~Sprite() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const Sprite& other);

    static void Register(ComponentRegistration<Sprite>& registration);
    // Registers the Lua class Sprite, derived from Component (wrap_Sprite.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    void Draw(const Events::Draw* event);

    void SetTint(float r, float g, float b, float a) { color = glm::vec4(r, g, b, a); }
    void SetAlpha(float alpha) { color.w = alpha; }
    glm::vec4 GetTint() const { return color; }
    void SetTintVector(const glm::vec4& tint) { color = tint; }

    // Fetches the texture by name (queued for loading when new) and shows it.
    void SetTexture(std::string name);
    // Shows the texture and stores its name as the one saved.
    void SetTextureResource(Texture* texture);
    Texture* GetTexture() const { return texture_.Get(); }
    void SetShader(const std::string& name);
    // Replaces the shader but not the saved name (the editor's preview).
    void SetShaderResource(Graphics::Shader* shader);
    Graphics::Shader* GetShader() const { return shader_.Get(); }
    // The batched stage of the shader (null when it has none): what the sprite batch draws this sprite with.
    Graphics::Shader* GetBatchedShader() const { return batchedShader_.Get(); }

    void SetFrames(int x, int y);
    void SetFramesX(int x);
    void SetFramesY(int y);
    int GetFramesX() const { return framesX; }
    int GetFramesY() const { return framesY; }
    // The shared quad of the sheet's grid (built on first use, on the thread that owns the GL context).
    Mesh* GetMesh();
    float GetTime() const { return time_; }

    // The sheet cell being shown, as a uv offset, and one cell's uv size; a count below 1 counts as 1.
    glm::vec2 TexOffset() const;
    glm::vec2 FrameSize() const;

    std::int32_t CurFrameX = 0;
    std::int32_t CurFrameY = 0;

    // Registered members: saved, loaded and edited under these names.
    glm::vec4 color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    std::int32_t framesX = 1;
    std::int32_t framesY = 1;
    std::string textureFileName_;
    bool mirrorX = false;
    std::string shaderFile_ = "minimal";

private:
    // Takes the shader and its batched stage.
    void HoldShader(Graphics::Shader* shader);
    // The draw of one sprite on its own: shader, uniforms, texture, quad.
    void DrawAlone(const SpriteUniforms& uniforms);

    Mesh* mesh_ = nullptr;
    float time_ = 0.0f;
    ResourceHandle<Texture> texture_;
    ResourceHandle<Graphics::Shader> shader_;
    ResourceHandle<Graphics::Shader> batchedShader_;
};

} // namespace KestrinEngine
