// The Lua class Transform. Translation reads as a copy (assign a whole vector to move the object); Scale
// reads as a read-only reference; ScaleBy returns the scale itself, writable.
#include "Core/Transform.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void Transform::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<Transform, Component>("Transform")
        .AddProperty("Translation", &Transform::GetTranslation, &Transform::SetTranslation)
        .AddProperty("Rotation", &Transform::GetRotation, &Transform::SetRotation)
        .AddProperty("Scale", &Transform::GetScale, &Transform::SetScale)
        .AddFunction("SetX", &Transform::SetX)
        .AddFunction("SetY", &Transform::SetY)
        .AddFunction("SetZ", &Transform::SetZ)
        .AddFunction("SetScaleX", &Transform::SetScaleX)
        .AddFunction("SetScaleY", &Transform::SetScaleY)
        .AddFunction("SetRotation", &Transform::SetRotation)
        .AddFunction("Translate", &Transform::Translate)
        .AddFunction("Rotate", &Transform::Rotate)
        .AddFunction("ScaleBy", &Transform::ScaleBy)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
