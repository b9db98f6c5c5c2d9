// The Lua class RigidBody: the flags, the velocity and the contact normal, which scripts use to drive the
// player. Vector properties read as copies; assign a whole vector to change one.
#include "Components/RigidBody.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void RigidBody::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<RigidBody, Component>("RigidBody")
        .AddProperty("Static", &RigidBody::static_)
        .AddProperty("HasGravity", &RigidBody::hasGravity_)
        .AddFunction("SetHasGravity", &RigidBody::SetHasGravity)
        .AddFunction("SetIsStatic", &RigidBody::SetIsStatic)
        .AddFunction("SetIsOnGround", &RigidBody::SetIsOnGround)
        .AddProperty("Normal", &RigidBody::normal_)
        .AddProperty("Velocity", &RigidBody::velocity_)
        .AddProperty("IsOnGround", &RigidBody::isOnGround_)
        .AddFunction("SetVelocityX", &RigidBody::SetVelocityX)
        .AddFunction("SetVelocityY", &RigidBody::SetVelocityY)
        .AddFunction("SetVelocity", &RigidBody::SetVelocity)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
