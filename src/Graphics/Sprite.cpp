// Sprite: the sheet cell arithmetic and the draw.
#include "Graphics/Sprite.h"

#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/DrawSubscription.h"
#include "Graphics/GLError.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/SpriteBatch.h"
#include "Graphics/SpriteUniforms.h"
#include "Graphics/Texture.h"

#include <algorithm>

namespace KestrinEngine {

namespace {

// Draws one cell of a sheet as a textured quad for each Draw event, either through SpriteBatch or
// at once. The setters only store handles, names and counts, and Draw builds a full uniform set
// from them each time, so a change shows at the next draw. The shader and its batched stage are
// replaced together. The quad is forgotten when SetFrames changes the grid and looked up again by
// GetMesh, which therefore belongs on the GL thread.
constexpr const char* DefaultTexture = "MISC_DEFAULT.png";
constexpr const char* DefaultShader = "minimal";

} // namespace

Sprite::Sprite(GameObject* owner) : Component(owner)
{
    // The defaults go straight into the handles, so textureFileName_ does not take the default
    // texture's name. Without a resource manager the handles stay empty.
    if (gResourceManager) {
        HoldShader(gResourceManager->GetResource<Graphics::Shader>(0, DefaultShader));
        texture_.Set(gResourceManager->GetResource<Texture>(0, DefaultTexture));
    }
    DrawSubscription::SubscribeAwake<&Sprite::Awake>(this);
}

Sprite::~Sprite()
{
    // The listeners were given this pointer, so it has to be withdrawn before the object is gone.
    DrawSubscription::Unsubscribe(this);
}

void Sprite::CopyFrom(const Sprite& other)
{
    color = other.color;
    CurFrameX = other.CurFrameX;
    CurFrameY = other.CurFrameY;
    // Goes through SetFrames instead of assigning the counts, so that a quad already fetched for
    // the old grid is dropped.
    SetFrames(other.framesX, other.framesY);
    texture_ = other.texture_;
    textureFileName_ = other.textureFileName_;
    shader_ = other.shader_;
    batchedShader_ = other.batchedShader_;
    shaderFile_ = other.shaderFile_;
}

void Sprite::Register(ComponentRegistration<Sprite>& registration)
{
    registration.Member<VariableKind::Vec4>("color", &Sprite::color);
    registration.Member<VariableKind::Int>("framesX", &Sprite::framesX);
    registration.Member<VariableKind::Int>("framesY", &Sprite::framesY);
    registration.Member<VariableKind::String>("textureFileName_", &Sprite::textureFileName_);
    registration.Member<VariableKind::Bool>("mirrorX", &Sprite::mirrorX);
    registration.Member<VariableKind::String>("shaderFile_", &Sprite::shaderFile_);
    registration.Requires("Transform");
}

void Sprite::Awake(const Events::Awake*)
{
    DrawSubscription::SubscribeDraw<&Sprite::Draw>(this, true);
}

void Sprite::SetTexture(std::string name)
{
    // The name is kept even where no resource manager runs (tools, tests), so that a level saves as it was read.
    if (gResourceManager)
        SetTextureResource(gResourceManager->GetResource<Texture>(0, name));
    // Runs last for two reasons: the lookup above still needs the name, and SetTextureResource has
    // just stored the texture's own name, which the requested one replaces.
    textureFileName_ = std::move(name);
}

void Sprite::SetTextureResource(Texture* texture)
{
    // A null texture empties the handle but leaves the saved name as it was.
    texture_.Set(texture);
    if (texture)
        textureFileName_ = texture->GetName();
}

void Sprite::SetShader(const std::string& name)
{
    if (gResourceManager)
        HoldShader(gResourceManager->GetResource<Graphics::Shader>(0, name));
    shaderFile_ = name;
}

void Sprite::SetShaderResource(Graphics::Shader* shader)
{
    HoldShader(shader);
}

// Keeps batchedShader_ in step with shader_: "minimal" brings in "minimalInstanced", while a
// shader without a batched stage, a null shader or an absent resource manager clears it. Draw then
// takes the unbatched path, so a stale batched program is not used with a new shader.
void Sprite::HoldShader(Graphics::Shader* shader)
{
    shader_.Set(shader);
    const std::string batched = shader ? SpriteBatch::BatchedShaderName(shader->GetName()) : std::string();
    batchedShader_.Set(
        !batched.empty() && gResourceManager ? gResourceManager->GetResource<Graphics::Shader>(0, batched) : nullptr);
}

void Sprite::SetFrames(int x, int y)
{
    framesX = x;
    framesY = y;
    // The quad is looked up at the next GetMesh: sprites are also made where no GL context exists (level
    // readers in tools and tests), and the mesh cache builds GL objects.
    mesh_ = nullptr;
}

// Caches the quad for the current grid. The cache matches the counts only while they change
// through SetFrames, which resets the pointer.
Mesh* Sprite::GetMesh()
{
    if (!mesh_)
        mesh_ = GetQuadMesh(framesX, framesY);
    return mesh_;
}

void Sprite::SetFramesX(int x)
{
    SetFrames(x, framesY);
}

void Sprite::SetFramesY(int y)
{
    SetFrames(framesX, y);
}

glm::vec2 Sprite::TexOffset() const
{
    // The quad cache reads counts below 1 as 1; the cell arithmetic does the same instead of dividing by 0.
    const float columns = static_cast<float>(std::max(framesX, 1));
    const float rows = static_cast<float>(std::max(framesY, 1));
    // With 4 columns and 2 rows, cell (3, 1) gives (0.75, 0.5). The casts come before the division
    // because integer division would cut this to 0. The cell numbers are not clamped or wrapped
    // here.
    return glm::vec2(static_cast<float>(CurFrameX) / columns, static_cast<float>(CurFrameY) / rows);
}

glm::vec2 Sprite::FrameSize() const
{
    return glm::vec2(1.0f / static_cast<float>(std::max(framesX, 1)), 1.0f);
}

void Sprite::Draw(const Events::Draw* event)
{
    const CameraComponent* camera = event->camera;
    Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!camera || !transform || !camera->IsVisible(*transform))
        return;
    // Stands after the visibility test on purpose: moved above it, the time would also run for
    // sprites out of view.
    time_ += static_cast<float>(event->deltaTime);

    SpriteUniforms uniforms;
    uniforms.objectToWorld = transform->GetMatrix();
    uniforms.worldToScreen = camera->GetWorldToScreen();
    uniforms.playerWorldPosition = camera->GetViewPosition();
    uniforms.texOffset = TexOffset();
    uniforms.mirrorX = mirrorX ? 1 : 0;
    uniforms.frameSize = FrameSize();
    uniforms.tint = color;
    uniforms.time = time_;
    // A sprite without a space counts as not paused.
    uniforms.paused = space_ && space_->GetIsPaused() ? 1 : 0;

    const Graphics::Shader* shader = shader_.Get();
    const Graphics::Shader* batched = batchedShader_.Get();
    Texture* texture = texture_.Get();
    // The batched program needs its own loaded and linked tests because it is a separate resource
    // from the sprite's shader and may become ready at another time. Until it is, the sprite draws
    // alone.
    if (SpriteBatch::IsGathering() && texture && shader && shader->IsLoaded() && batched && batched->IsLoaded() &&
        batched->IsLinked()) {
        // Add copies the uniforms into the run or its instance data, so the local set may go out
        // of scope before the run is drawn.
        SpriteBatch::Add(*batched, texture->Bind(), GetMesh(), uniforms);
        return;
    }
    // Whatever the batch holds lies behind this sprite.
    SpriteBatch::Flush();
    DrawAlone(uniforms);
}

void Sprite::DrawAlone(const SpriteUniforms& uniforms)
{
    Graphics::Shader* shader = shader_.Get();
    if (shader && shader->IsLoaded())
        shader->Use();
    KESTRIN_CHECK_GL();
    if (shader)
        uniforms.Apply(*shader);
    KESTRIN_CHECK_GL();
    if (Texture* texture = texture_.Get()) {
        // Binding acts on the active texture unit, so unit 0 is selected first.
        glActiveTexture(GL_TEXTURE0);
        texture->Bind();
        KESTRIN_CHECK_GL();
    }
    GetMesh()->Draw();
}

} // namespace KestrinEngine
