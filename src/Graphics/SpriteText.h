// SpriteText: draws one line of text at its object with a font.
// The line is placed and turned by the object's Transform and sized by its y scale only (0.9 world units
// per glyph pixel per unit of scale), one quad per character through the shared "text" shader, in depth
// order with the other drawables. Centred text is shifted by half the width of the previous draw.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GlyphQuads.h"

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace KestrinEngine {

class Font;
namespace Graphics {
class Shader;
}

class SpriteText : public Component {
public:
    explicit SpriteText(GameObject* owner);
    ~SpriteText() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const SpriteText& other);

    static void Register(ComponentRegistration<SpriteText>& registration);
    // Registers the Lua class SpriteText, derived from Component (wrap_SpriteText.cpp).
    static void BindLua(lua_State* L);

    // The class-wide "text" shader that every sprite text made afterwards draws with (set by the engine at
    // start-up); without one a new sprite text fetches "text" from the resource manager itself.
    static void SetSharedShader(Graphics::Shader* shader);
    static void ReleaseSharedShader();

    void Awake(const Events::Awake* event);
    void Draw(const Events::Draw* event);

    void SetFont(std::string name);
    Font* GetFont() const { return font_.Get(); }
    Graphics::Shader* GetShader() const { return shader_; }
    void SetTint(float r, float g, float b, float a) { Color = glm::vec4(r, g, b, a); }
    void SetAlpha(float alpha) { Color.w = alpha; }
    float GetAlpha() const { return Color.w; }
    float GetLastWidth() const { return lastWidth_; }
    float GetTime() const { return time_; }
    // The model matrix of the line: the transform's position and rotation, 0.9 x its y scale in x and y.
    glm::mat4 ModelMatrix() const;

    // Registered members: saved, loaded and edited under these names.
    glm::vec4 Color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    std::string Text = "DEFAULT TEXT";
    std::string fontFace_ = "CALIST.TTF";
    bool centerAlignment_ = false;

private:
    // Made at the first draw.
    GlyphQuads quads_;
    float time_ = 0.0f;
    ResourceHandle<Font> font_;
    float lastWidth_ = 0.0f;
    Graphics::Shader* shader_ = nullptr;
};

} // namespace KestrinEngine
