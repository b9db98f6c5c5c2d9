// The component list (Game/ComponentList.h) with the headers of every type of it, in list order; the
// component generator adds a line here with each line it adds to "ComponentList.txt".
#pragma once

#include "Game/ComponentList.h"

// In list order, which the generator keeps: the formatter leaves these lines as they stand.
// clang-format off
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteAnimator.h"
#include "Graphics/CameraComponent.h"
#include "Components/LevelLoaderComponent.h"
#include "AudioEngine/SoundEmitter.h"
#include "Components/ButtonComponent.h"
#include "Graphics/SpriteText.h"
#include "Graphics/SpineComponent.h"
#include "Components/RigidBody.h"
#include "Components/BoxColliderComp.h"
#include "Graphics/CameraController.h"
#include "Components/GrappleComponent.h"
#include "Components/TriggerComponent.h"
#include "Components/KillBox.h"
#include "Components/WindRegion.h"
#include "Scripting/LuaComponent.h"
#include "Graphics/ParticleSystem.h"
#include "Components/CloudSwipe.h"
#include "Components/Projectile.h"
#include "Components/DropTrigger.h"
#include "Components/ShadowComponent.h"
#include "Graphics/RepeatTexture.h"
#include "Components/SettingsButton.h"
#include "Components/SettingsScreenManager.h"
#include "Components/CreditsSpawner.h"
