// RepeatTexture: the strip layout and its draws.
#include "Graphics/RepeatTexture.h"

#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/DrawSubscription.h"
#include "Graphics/GLError.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/SpriteUniforms.h"
#include "Graphics/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace KestrinEngine {

namespace {

// More middle tiles than this means a degenerate object (a sliver thousands of times taller than wide).
constexpr float MaxMiddleTiles = 10000.0f;

// Width over height of a texture that has its pixels, else 0.
float AspectOf(const Texture* texture)
{
    // An aspect of 0 is the signal for an unusable texture: Layout answers it with no pieces, and
    // Draw then draws nothing. The pointer is tested first, so an empty handle takes the same
    // path.
    if (!texture || !texture->IsLoaded() || texture->HasFailed() || texture->GetWidth() <= 0 ||
        texture->GetHeight() <= 0)
        return 0.0f;
    return static_cast<float>(texture->GetWidth()) / static_cast<float>(texture->GetHeight());
}

} // namespace

RepeatTexture::RepeatTexture(GameObject* owner) : Component(owner)
{
    // Only the Awake handler is subscribed here; Draw is subscribed when Awake runs.
    DrawSubscription::SubscribeAwake<&RepeatTexture::Awake>(this);
    // Without a resource manager the handles stay empty, and Draw returns at its shader test.
    if (gResourceManager) {
        shader_.Set(gResourceManager->GetResource<Graphics::Shader>(0, "minimal"));
        middleTexture_.Set(gResourceManager->GetResource<Texture>(0, "CP_RockWall_02.png"));
        topTexture_.Set(gResourceManager->GetResource<Texture>(0, "CP_RockWall_01.png"));
        bottomTexture_.Set(gResourceManager->GetResource<Texture>(0, "CP_RockWall_03.png"));
    }
}

RepeatTexture::~RepeatTexture()
{
    // The subscriptions were made with this object's pointer, so they have to end before the
    // object does.
    DrawSubscription::Unsubscribe(this);
}

void RepeatTexture::CopyFrom(const RepeatTexture& other)
{
    // Only the four resource handles are taken over. The subscriptions belong to each object and
    // come from its own constructor and Awake.
    middleTexture_ = other.middleTexture_;
    bottomTexture_ = other.bottomTexture_;
    topTexture_ = other.topTexture_;
    shader_ = other.shader_;
}

void RepeatTexture::Awake(const Events::Awake*)
{
    DrawSubscription::SubscribeDraw<&RepeatTexture::Draw>(this);
}

// Works in fractions of the object's height, from the bottom up. For a scale of 2 by 10, caps of
// aspect 1 and a middle aspect of 0.9, k is 0.2, each cap takes 0.2 and m is 0.6. The natural tile
// count 0.9 / (2 / 6) = 2.7 rounds to 3, so each tile gets 0.2. The centres are -0.4 for the
// bottom, -0.2, 0 and 0.2 for the tiles, and 0.4 for the top.
std::vector<RepeatTexture::Piece> RepeatTexture::Layout(glm::vec2 scale, float bottomAspect, float middleAspect,
                                                        float topAspect)
{
    std::vector<Piece> pieces;
    // Writing the aspect tests as a negated comparison also rejects NaN, which a test for zero or
    // less would let through.
    if (scale.x == 0.0f || scale.y == 0.0f || !(bottomAspect > 0.0f) || !(middleAspect > 0.0f) || !(topAspect > 0.0f))
        return pieces;
    const float k = scale.x / scale.y;
    const float c = k / bottomAspect;
    const float d = k / topAspect;
    const float m = 1.0f - c - d;
    const float tiles = std::roundf(middleAspect / (scale.x / (m * scale.y)));
    // This has to come before the conversion to int, which is undefined for NaN, infinity or a
    // value out of range. It also bounds the number of pieces and so of draws.
    if (!std::isfinite(tiles) || std::fabs(tiles) > MaxMiddleTiles)
        return pieces;
    const int count = static_cast<int>(tiles);
    // The rounded count is divided back into the middle's height, so the tiles fill it exactly and
    // are stretched or squeezed a little. With a count of 0 no middle piece is pushed and this
    // value goes unused.
    const float t = m / static_cast<float>(count);
    float centre = 0.0f;
    for (int i = 0; i < count + 2; ++i) {
        if (i == 0) {
            pieces.push_back({Piece::Bottom, c / 2.0f - 0.5f, c});
            // The first tile starts where the bottom cap ends, at c - 0.5, and its centre lies
            // half a tile above that.
            centre = c - 0.5f + t / 2.0f;
        } else if (i == count + 1) {
            pieces.push_back({Piece::Top, 0.5f - d / 2.0f, d});
        } else {
            pieces.push_back({Piece::Middle, centre, t});
            centre += t;
        }
    }
    return pieces;
}

void RepeatTexture::Draw(const Events::Draw* event)
{
    Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    Graphics::Shader* shader = shader_.Get();
    if (!transform || !event->camera || !shader || !shader->IsLoaded())
        return;
    // The layout is worked out anew at each draw, so a changed scale or a texture that has
    // finished loading shows at the next one.
    const std::vector<Piece> pieces = Layout(transform->scale_, AspectOf(bottomTexture_.Get()),
                                             AspectOf(middleTexture_.Get()), AspectOf(topTexture_.Get()));
    if (pieces.empty())
        return;

    SpriteUniforms uniforms;
    uniforms.worldToScreen = event->camera->GetWorldToScreen();
    uniforms.playerWorldPosition = event->camera->GetViewPosition();
    uniforms.paused = space_ && space_->GetIsPaused() ? 1 : 0;
    const glm::mat4 objectToWorld = transform->GetMatrix();
    Mesh* quad = GetQuadMesh(1, 1);
    // The program is made current once, before the loop, because uniform values go to the current
    // program.
    shader->Use();
    for (const Piece& piece : pieces) {
        Texture* texture = piece.kind == Piece::Bottom ? bottomTexture_.Get()
                           : piece.kind == Piece::Top  ? topTexture_.Get()
                                                       : middleTexture_.Get();
        texture->Bind();
        // The quad is scaled first and moved second, so the piece's height does not shrink its
        // offset. A centre of 0.4 and a height of 0.2 cover 0.3 to 0.5 of the local height; the
        // object's matrix then places that in the world.
        const glm::mat4 local = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, piece.centre, 0.0f)),
                                           glm::vec3(1.0f, piece.height, 1.0f));
        uniforms.objectToWorld = objectToWorld * local;
        // All uniforms are applied again for each piece, though only the object matrix differs
        // between them.
        uniforms.Apply(*shader);
        quad->Draw();
    }
    KESTRIN_CHECK_GL();
}

} // namespace KestrinEngine
