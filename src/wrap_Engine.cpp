// The Lua class Engine, whose one object is the global `Kestrin`: requests, settings, sound, the camera
// objects and the two spaces. Functions of one effect are registered under each of their names.
#include "Engine.h"

#include "Graphics/CameraComponent.h"
#include "Platform/Lua/LuaBinding.h"

#include <stdexcept>

namespace KestrinEngine {

namespace {

// The saturation of the main camera's camera component; a camera object without one keeps the neutral 1.
void SetSaturationOf(Engine* engine, float saturation)
{
    if (auto* camera = engine->GetCamera()->GetComponent<CameraComponent>())
        camera->Saturation = saturation;
}

float GetSaturationOf(Engine* engine)
{
    const auto* camera = engine->GetCamera()->GetComponent<CameraComponent>();
    return camera != nullptr ? camera->Saturation : 1.0f;
}

// Every object needs a name; a script that passes nil gets a Lua error instead of a null name.
GameObject* CreateObjectIn(Engine* engine, const char* name)
{
    if (name == nullptr)
        throw std::invalid_argument("CreateObject needs a name, not nil");
    return engine->CreateObject(name);
}

} // namespace

void Engine::BindLua(lua_State* L)
{
    // The frame loop sends its events to both spaces every frame: nil cannot replace either.
    auto setSpace = +[](Engine* engine, GameObject* space) {
        if (space == nullptr)
            throw std::invalid_argument("Space must be a GameObject, not nil");
        engine->space_ = space;
    };
    auto setUISpace = +[](Engine* engine, GameObject* space) {
        if (space == nullptr)
            throw std::invalid_argument("UISpace must be a GameObject, not nil");
        engine->uiSpace_ = space;
    };

    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<Engine>("Engine")
        .AddProperty("WindowWidth", &Engine::WindowWidth)
        .AddProperty("WindowHeight", &Engine::WindowHeight)
        .AddFunction("GetCamera", &Engine::GetCamera)
        .AddFunction("GetUICamera", &Engine::GetUICamera)
        .AddProperty("AspectRatio", &Engine::AspectRatio)
        .AddProperty("Paused", &Engine::Paused, &Engine::SetPaused)
        .AddFunction("TakeScreenshot", &Engine::TakeScreenshot)
        .AddFunction("CreateObject", &CreateObjectIn)
        .AddFunction("PushUserMessage", &Engine::PushUserMessage)
        .AddFunction("PushMessage", &Engine::PushMessage)
        .AddFunction("PushError", &Engine::PushError)
        .AddFunction("PushWarning", &Engine::PushWarning)
        .AddFunction("LoadLevel", &Engine::LoadLevel)
        .AddFunction("LoadUILevel", &Engine::LoadUILevel)
        .AddFunction("GetSoundEventPosition", &Engine::GetSoundEventPosition)
        .AddFunction("SetSoundEventPosition", &Engine::SetSoundEventPosition)
        .AddFunction("SetVolume", &Engine::SetVolume)
        .AddFunction("GetVolume", &Engine::GetVolume)
        .AddFunction("SetMusicVolume", &Engine::SetMusicVolume)
        .AddFunction("GetMusicVolume", &Engine::GetVolume)
        .AddFunction("SetAmbientVolume", &Engine::SetAmbientVolume)
        .AddFunction("GetAmbientVolume", &Engine::GetAmbientVolume)
        .AddFunction("SetSFXVolume", &Engine::SetSFXVolume)
        .AddFunction("GetSFXVolume", &Engine::GetSFXVolume)
        .AddFunction("TogglePaused", &Engine::TogglePaused)
        .AddFunction("ExecuteLuaString", &Engine::ExecuteLuaString)
        .AddFunction("QuitGame", &Engine::QuitGame)
        .AddFunction("SetTimeScale", &Engine::SetTimeScale)
        .AddFunction("GetTimeScale", &Engine::GetTimeScale)
        .AddFunction("SetGlobalVolume", &Engine::SetVolume)
        .AddFunction("GetGlobalVolume", &Engine::GetVolume)
        .AddFunction("SetSaturation", &SetSaturationOf)
        .AddFunction("GetSaturation", &GetSaturationOf)
        .AddFunction("SetPlayerPosition", &Engine::SetPlayerPosition)
        .AddFunction("GetLevelBottom", &Engine::GetLevelBottom)
        .AddFunction("SendResetEvent", &Engine::SendResetEvent)
        .AddFunction("SetPlayerBankEngine", &Engine::SetPlayerBankEngine)
        .AddProperty("Space", &Engine::GetSpace, setSpace)
        .AddProperty("UISpace", &Engine::GetUISpace, setUISpace)
        .AddFunction("GetIsPlaying", &Engine::GetIsPlaying)
        .AddFunction("GetIsStopping", &Engine::GetIsStopping)
        .AddFunction("ResourceLoadListClear", &Engine::ResourceLoadListClear)
        .AddFunction("GetSettingValue", &Engine::GetSettingValue)
        .AddFunction("SetSettingValue", &Engine::SetSettingValue)
        .AddFunction("SkipToEndOfGame", &Engine::SkipToEndOfGame)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
