// The Lua class Camera: the view's size and edges, exposure and saturation, the post shader and the fades.
#include "Graphics/CameraComponent.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

// Publishes CameraComponent to Lua as KestrinEngine.Camera, derived from Component. Size is read
// through GetSize and written through SetSize, whereas Exposure and Saturation are each bound by
// one member pointer with no separate setter.
void CameraComponent::BindLua(lua_State* L)
{
    // Scripts depend on the quoted names, not the C++ ones: a member can be renamed here without
    // touching scripts, but a changed string breaks those that use it.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<CameraComponent, Component>("Camera")
        .AddProperty("Size", &CameraComponent::GetSize, &CameraComponent::SetSize)
        .AddProperty("Exposure", &CameraComponent::Exposure)
        .AddProperty("Saturation", &CameraComponent::Saturation)
        .AddFunction("SetPostFXShader", &CameraComponent::SetPostFXShader)
        .AddFunction("GetLeftEdge", &CameraComponent::GetLeftEdge)
        .AddFunction("GetRightEdge", &CameraComponent::GetRightEdge)
        .AddFunction("GetTopEdge", &CameraComponent::GetTopEdge)
        .AddFunction("GetBottomEdge", &CameraComponent::GetBottomEdge)
        .AddFunction("FadeInOut", &CameraComponent::FadeInOut)
        .AddFunction("FadeOutIn", &CameraComponent::FadeOutIn)
        .AddFunction("FadeOut", &CameraComponent::FadeOut)
        .AddFunction("FadeIn", &CameraComponent::FadeIn)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
