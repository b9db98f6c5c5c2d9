// The binding order and its standard-output lines.
#include "Scripting/LuaBinder.h"

#include "Engine.h"

#include "AudioEngine/SoundEmitter.h"
#include "AudioEngine/SoundPlayer.h"
#include "Components/BoxColliderComp.h"
#include "Components/GrappleComponent.h"
#include "Components/RigidBody.h"
#include "Core/ArchetypeManager.h"
#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/CameraController.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/SpineComponent.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteAnimator.h"
#include "Graphics/SpriteText.h"
#include "Graphics/Texture.h"
#include "Scripting/LuaEngine.h"
#include "Scripting/Tween.h"

#include <iomanip>
#include <iostream>

namespace KestrinEngine {

namespace {

// Row "Binding LuaComponent...": the script component has no Lua class; it publishes the state.
void PublishLuaState(lua_State* L)
{
    luaState = L;
}

} // namespace

const std::vector<LuaBinder::Row>& LuaBinder::Rows()
{
    static const std::vector<Row> rows = {
        {"Binding Engine...", &Engine::BindLua},
        {"Binding GameObject...", &GameObject::BindLua},
        {"Binding Component...", &Component::BindLua},
        {"Binding Transform...", &Transform::BindLua},
        {"Binding CameraComponent...", &CameraComponent::BindLua},
        {"Binding SoundPlayer...", &SoundPlayer::BindLua},
        {"Binding Sprite...", &Sprite::BindLua},
        {"Binding SpriteText...", &SpriteText::BindLua},
        {"Binding SpineComponent...", &SpineComponent::BindLua},
        {"Binding SoundEmitter...", &SoundEmitter::BindLua},
        {"Binding RigidBody...", &RigidBody::BindLua},
        {"Binding CameraController...", &CameraController::BindLua},
        {"Binding BoxColliderComp...", &BoxColliderComp::BindLua},
        {"Binding GrappleComponent...", &GrappleComponent::BindLua},
        {"Binding ParticleSystem...", &ParticleSystem::BindLua},
        {"Binding SpriteAnimator...", &SpriteAnimator::BindLua},
        {"Binding LuaComponent...", &PublishLuaState},
        {"Binding Input::InputManager...", &Input::InputManager::BindLua},
        {"Binding ArchetypeManager...", &ArchetypeManager::BindLua},
        {"Binding Events::LogicUpdate...", &Events::LogicUpdate::BindLua},
        {"Binding Events::Awake...", &Events::Awake::BindLua},
        {"Binding Events::CollisionStarted...", &Events::CollisionStarted::BindLua},
        {"Binding Events::CollisionPersisted...", &Events::CollisionPersisted::BindLua},
        {"Binding Events::CollisionEnded...", &Events::CollisionEnded::BindLua},
        {"Binding Events::GrappleStarted...", &Events::GrappleStarted::BindLua},
        {"Binding Events::GrappleEnded...", &Events::GrappleEnded::BindLua},
        {"Binding Events::Destruction...", &Events::Destruction::BindLua},
        {"Binding Events::CheckpointReached...", &Events::CheckpointReached::BindLua},
        {"Binding Events::Reset...", &Events::Reset::BindLua},
        {"Binding Events::GenericEvent...", &Events::GenericEvent::BindLua},
        {"Binding Texture...", &Texture::BindLua},
    };
    return rows;
}

void LuaBinder::BindAll(LuaEngine& luaEngine)
{
    std::ostream& out = std::cout;
    lua_State* L = luaEngine.GetState();
    out << "Now binding Kestrin Engine to lua..." << std::endl;
    for (const Row& row : Rows()) {
        out << std::left << std::setw(32) << row.label << std::flush;
        row.bind(L);
        out << "Bound." << std::endl;
    }
    luaEngine.BindBasicTypes();
    Tween::BindLua(L);
    out << "Kestrin Engine has been bound to lua." << std::endl;
}

} // namespace KestrinEngine
