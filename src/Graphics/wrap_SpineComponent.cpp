// The Lua class SpineComponent. GetAnimations hands scripts a list of names they can hold but not read: its
// class, StringList, has no methods.
#include "Graphics/SpineComponent.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

// Publishes two classes to Lua in one chain: StringList, a bare std::vector<std::string>, and
// SpineComponent, derived from Component. Several settings can be reached both ways, as a property
// and as a function, so a change to one binding usually concerns its twin too.
void SpineComponent::BindLua(lua_State* L)
{
    // StringList is closed with EndClass before SpineComponent opens, so that the later members
    // land on the right class. GetAnimation is bound twice, as a function and as the getter of
    // CurrentAnimation; that property has no setter, so scripts change the animation through the
    // functions. The Tint property writes through SetTintVector, while the SetTint function is a
    // separate method.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<std::vector<std::string>>("StringList")
        .EndClass()
        .DeriveClass<SpineComponent, Component>("SpineComponent")
        .AddProperty("Animated", &SpineComponent::Animated)
        .AddProperty("Mirrored", &SpineComponent::Mirrored)
        .AddFunction("SetAnimated", &SpineComponent::SetAnimated)
        .AddFunction("SetMirrored", &SpineComponent::SetMirrored)
        .AddFunction("SetAnimation", &SpineComponent::SetAnimation)
        .AddFunction("SetNextAnimation", &SpineComponent::SetNextAnimation)
        .AddFunction("SetSpineData", &SpineComponent::SetSpineData)
        .AddFunction("SetIKConstraint", &SpineComponent::SetIKConstraint)
        .AddFunction("GetIKConstraintPos", &SpineComponent::GetIKConstraintPos)
        .AddFunction("GetAnimations", &SpineComponent::GetAnimations)
        .AddFunction("GetAnimation", &SpineComponent::GetAnimation)
        .AddFunction("GetSkeleton", &SpineComponent::GetSkeleton)
        .AddFunction("BlendIntoAnimation", &SpineComponent::BlendIntoAnimation)
        .AddFunction("SetAnimationSpeed", &SpineComponent::SetAnimationSpeed)
        .AddFunction("GetBonePosition", &SpineComponent::GetBonePosition)
        .AddFunction("SpineToWorld", &SpineComponent::SpineToWorld)
        .AddFunction("WorldToSpine", &SpineComponent::WorldToSpine)
        .AddFunction("SetTint", &SpineComponent::SetTint)
        .AddProperty("CurrentAnimation", &SpineComponent::GetAnimation)
        .AddFunction("SetAnimationTime", &SpineComponent::SetAnimationTime)
        .AddProperty("Tint", &SpineComponent::GetTint, &SpineComponent::SetTintVector)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
