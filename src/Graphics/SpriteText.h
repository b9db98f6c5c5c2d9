// SpriteText: draws one line of text at its object with a font.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec4.hpp>

#include <string>

namespace KestrinEngine {

class SpriteText : public Component {
public:
    explicit SpriteText(GameObject* owner);
    ~SpriteText() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const SpriteText& other);

    static void Register(ComponentRegistration<SpriteText>& registration);

    // Registered members: saved, loaded and edited under these names.
    glm::vec4 Color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    std::string Text = "DEFAULT TEXT";
    std::string fontFace_ = "CALIST.TTF";
    bool centerAlignment_ = false;
};

} // namespace KestrinEngine
