// The Lua class CameraController: target, speed, offset and view height of a following camera.
#include "Graphics/CameraController.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

// Publishes CameraController to Lua, derived from Component, through functions alone; it offers no
// properties.
void CameraController::BindLua(lua_State* L)
{
    // Setter and getter names do not pair up: SetSpeed goes with GetCameraSpeed and SetSize with
    // GetCameraSize. The offset can be set through SetCameraOffset, but no getter for it is bound
    // here. Scripts rely on these exact strings.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<CameraController, Component>("CameraController")
        .AddFunction("SetTarget", &CameraController::SetTarget)
        .AddFunction("SetSpeed", &CameraController::SetSpeed)
        .AddFunction("SetSize", &CameraController::SetSize)
        .AddFunction("SetTargetString", &CameraController::SetTargetString)
        .AddFunction("GetCameraSpeed", &CameraController::GetCameraSpeed)
        .AddFunction("GetCameraSize", &CameraController::GetCameraSize)
        .AddFunction("GetCameraTarget", &CameraController::GetCameraTarget)
        .AddFunction("GetCameraTargetName", &CameraController::GetCameraTargetName)
        .AddFunction("SetCameraOffset", &CameraController::SetCameraOffset)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
