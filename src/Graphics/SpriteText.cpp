// SpriteText.
#include "Graphics/SpriteText.h"

namespace KestrinEngine {

SpriteText::SpriteText(GameObject* owner)
    : Component(owner)
{
}

SpriteText::~SpriteText() = default;

void SpriteText::CopyFrom(const SpriteText& other)
{
    CopyRegisteredMembers(*this, other);
}

void SpriteText::Register(ComponentRegistration<SpriteText>& registration)
{
    registration.Member<VariableKind::Vec4>("Color", &SpriteText::Color);
    registration.Member<VariableKind::String>("Text", &SpriteText::Text);
    registration.Member<VariableKind::String>("fontFace_", &SpriteText::fontFace_);
    registration.Member<VariableKind::Bool>("centerAlignment_", &SpriteText::centerAlignment_);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
