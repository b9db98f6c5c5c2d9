// SpriteText: the glyph quads and the draw.
#include "Graphics/SpriteText.h"

#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/DrawSubscription.h"
#include "Graphics/Font.h"
#include "Graphics/GLError.h"
#include "Graphics/Shader.h"

#include <glm/gtc/matrix_transform.hpp>

namespace KestrinEngine {

namespace {

// The baseline sits this many glyph pixels below the object's origin.
constexpr float BaselineDrop = 40.0f;

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
ResourceHandle<Graphics::Shader>& SharedShader()
{
    static ResourceHandle<Graphics::Shader> shader;
    return shader;
}

} // namespace

// Constructors read the shared handle once, so a new shader reaches only texts created afterwards;
// existing ones keep what they took.
void SpriteText::SetSharedShader(Graphics::Shader* shader)
{
    SharedShader().Set(shader);
}

// The handle is static and would otherwise hold its shader until the process ends.
void SpriteText::ReleaseSharedShader()
{
    SharedShader().Release();
}

// Prefers the shared shader and falls back to the resource manager's "text". With neither, shader_
// stays null and Draw returns before drawing.
SpriteText::SpriteText(GameObject* owner) : Component(owner)
{
    shader_ = SharedShader().Get();
    if (!shader_ && gResourceManager)
        shader_ = gResourceManager->GetShader("text");
    DrawSubscription::SubscribeAwake<&SpriteText::Awake>(this);
    if (gResourceManager)
        font_.Set(gResourceManager->GetResource<Font>(0, fontFace_));
}

SpriteText::~SpriteText()
{
    DrawSubscription::Unsubscribe(this);
}

void SpriteText::CopyFrom(const SpriteText& other)
{
    Text = other.Text;
    Color = other.Color;
    shader_ = other.shader_;
    font_ = other.font_;
    fontFace_ = other.fontFace_;
}

void SpriteText::Register(ComponentRegistration<SpriteText>& registration)
{
    registration.Member<VariableKind::Vec4>("Color", &SpriteText::Color);
    registration.Member<VariableKind::String>("Text", &SpriteText::Text);
    registration.Member<VariableKind::String>("fontFace_", &SpriteText::fontFace_);
    registration.Member<VariableKind::Bool>("centerAlignment_", &SpriteText::centerAlignment_);
    registration.Requires("Transform");
}

void SpriteText::Awake(const Events::Awake*)
{
    DrawSubscription::SubscribeDraw<&SpriteText::Draw>(this);
}

void SpriteText::SetFont(std::string name)
{
    // The lookup comes before the move because moving may empty the name. Without a resource
    // manager only the name changes.
    if (gResourceManager)
        font_.Set(gResourceManager->GetResource<Font>(0, name));
    fontFace_ = std::move(name);
}

glm::mat4 SpriteText::ModelMatrix() const
{
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!transform)
        return glm::mat4(1.0f);
    // The vertical scale is used for both axes, so glyphs keep their proportions and the
    // horizontal scale has no effect. A scale_.y of 10 gives a size of 9.
    const float size = 0.9f * transform->scale_.y;
    // The calls multiply on the right, so a vertex is scaled first, then turned about z, then
    // moved. With size 9, a quarter turn and translation (5, 5), the point (1, 0) goes to (9, 0),
    // (0, 9) and finally (5, 14).
    glm::mat4 model = glm::translate(glm::mat4(1.0f), transform->translation_);
    model = glm::rotate(model, transform->rotation_, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::scale(model, glm::vec3(size, size, 1.0f));
}

void SpriteText::Draw(const Events::Draw* event)
{
    // Advances before the checks, so time also runs while the font or shader is still loading.
    time_ += static_cast<float>(event->deltaTime);
    Font* font = font_.Get();
    if (!font || !font->IsLoaded() || !event->camera)
        return;
    if (!shader_ || !shader_->IsLoaded())
        return;
    quads_.Create();
    // The program must be current before its uniforms are set.
    shader_->Use();
    shader_->SetUniform("color", Color);
    shader_->SetUniform("object_to_world_transform", ModelMatrix());
    shader_->SetUniform("world_to_screen_transform", event->camera->GetWorldToScreen());
    shader_->SetUniform("time", time_);
    glActiveTexture(GL_TEXTURE0);
    // Centring uses the width that the previous draw returned: 120 starts the pen at -60. After
    // the text changes, one draw is still centred by the old width.
    const float penStart = centerAlignment_ ? -lastWidth_ * 0.5f : 0.0f;
    // Pen positions are in glyph pixels before ModelMatrix scales them, so at scale_.y = 1 the
    // drop of 40 becomes 36 units.
    lastWidth_ = quads_.DrawLine(*font, Text, penStart, -BaselineDrop, 1.0f);
}

} // namespace KestrinEngine
