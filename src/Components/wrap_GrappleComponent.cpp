// The Lua class GrappleComponent: what the player's scripts call to cast, show and release the hook, and the
// grapple point, slack and aim flag they read. Vector properties read as copies; assign a whole vector.
#include "Components/GrappleComponent.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void GrappleComponent::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<GrappleComponent, Component>("GrappleComponent")
        .AddFunction("TryGrapple", &GrappleComponent::TryGrapple)
        .AddFunction("DrawRope", &GrappleComponent::DrawRope)
        .AddFunction("StopDrawRope", &GrappleComponent::StopDrawRope)
        .AddFunction("SetTint", &GrappleComponent::SetTint)
        .AddFunction("GetHitLocation", &GrappleComponent::GetHitLocation)
        .AddFunction("SetObjectGrappledTo", &GrappleComponent::SetObjectGrappledTo)
        .AddFunction("GetObjectGrappledTo", &GrappleComponent::GetObjectGrappledTo)
        .AddProperty("GrapplePoint", &GrappleComponent::GrapplePoint)
        .AddProperty("enabled_", &GrappleComponent::enabled_)
        .AddProperty("slack", &GrappleComponent::slack)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
