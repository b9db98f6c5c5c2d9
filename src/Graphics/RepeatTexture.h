// RepeatTexture: draws a rock-wall texture repeated over its object's area.
// The object becomes a vertical strip: a bottom cap, a middle tile repeated the nearest whole number of
// times and a top cap, all as wide as the object; the caps keep their texture's proportions and the tiles
// stretch to fill the rest. Drawn in depth order through the space's draw listener, one draw per piece, not
// culled. Nothing is drawn while a texture has no size (still loading, or failed) or the object has no area.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"

#include <glm/vec2.hpp>

#include <vector>

namespace KestrinEngine {

class Texture;
namespace Graphics {
class Shader;
}

class RepeatTexture : public Component {
public:
    // One piece of the strip: the centre and height as fractions of the object's local height (-0.5..0.5).
    struct Piece {
        enum Kind {
            Bottom,
            Middle,
            Top
        } kind;
        float centre;
        float height;
    };

    explicit RepeatTexture(GameObject* owner);
    ~RepeatTexture() override;

    // Takes over the other's textures and shader.
    void CopyFrom(const RepeatTexture& other);

    void Awake(const Events::Awake* event);
    void Draw(const Events::Draw* event);

    // The pieces for an object of that scale and textures of those aspects (width / height); empty when no
    // valid layout exists (an aspect or a scale of 0, or a tile count beyond reason).
    static std::vector<Piece> Layout(glm::vec2 scale, float bottomAspect, float middleAspect, float topAspect);

    Texture* GetMiddleTexture() const { return middleTexture_.Get(); }
    Texture* GetBottomTexture() const { return bottomTexture_.Get(); }
    Texture* GetTopTexture() const { return topTexture_.Get(); }

private:
    ResourceHandle<Texture> middleTexture_;
    ResourceHandle<Texture> bottomTexture_;
    ResourceHandle<Texture> topTexture_;
    ResourceHandle<Graphics::Shader> shader_;
};

} // namespace KestrinEngine
