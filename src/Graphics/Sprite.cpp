// Sprite.
#include "Graphics/Sprite.h"

namespace KestrinEngine {

Sprite::Sprite(GameObject* owner)
    : Component(owner)
{
}

Sprite::~Sprite() = default;

void Sprite::CopyFrom(const Sprite& other)
{
    CopyRegisteredMembers(*this, other);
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

} // namespace KestrinEngine
