// RegisteredMembers.
#include "support/RegisteredMembers.h"

namespace KestrinTest {

// Supplies the expected member order from one constant table, keyed by component type name. The
// order inside each vector is what a comparison depends on, so regrouping or sorting names there
// changes the expectation. A type with an empty vector, such as KillBox, is listed but has no
// registered members, which differs from a name that is absent. Since the map is const, callers
// look types up with find or at, not with operator[].
const std::map<std::string, std::vector<std::string>>& MembersInKindOrder()
{
    // Built once, on the first call, and shared by all later ones. The map sorts its keys, so
    // iterating visits BoxColliderComp first although Transform is written first; only the vectors
    // keep the written order. A type name entered twice would keep one entry, with no error.
    static const std::map<std::string, std::vector<std::string>> members = {
        {"Transform", {"rotation_", "scale_", "translation_"}},
        {"Sprite", {"framesY", "framesX", "mirrorX", "shaderFile_", "textureFileName_", "color"}},
        {"SpriteAnimator", {"endFrame_", "startFrame_", "frameTime_"}},
        {"CameraComponent",
         {"Fadedness", "Saturation", "Exposure", "clipMax", "clipMin", "viewportSize_", "clearColor"}},
        {"LevelLoaderComponent", {"hasBeenSet_"}},
        {"SoundEmitter", {}},
        {"ButtonComponent",
         {"closesGame_", "loadsDemo_", "loadsMainMenu_", "offFile_", "downFile_", "outFile_", "overFile_"}},
        {"SpriteText", {"centerAlignment_", "fontFace_", "Text", "Color"}},
        {"SpineComponent", {"indexOfAnimation_", "size", "Mirrored", "Animated", "atlasName_", "offset", "Color"}},
        {"RigidBody", {"static_", "hasGravity_"}},
        {"BoxColliderComp",
         {"material_type", "GrappleCenters", "Grapplable", "Ghost", "collider_scale_", "offset_from_obj"}},
        {"CameraController", {"speed_"}},
        {"GrappleComponent", {"MaxRopeLength"}},
        {"TriggerComponent",
         {"SoundVarValue3", "SoundVarValue2", "SoundVarValue1", "DoUpdateSound", "DoStopAllSounds", "DoStopSound",
          "DoPlaySound", "DoSetVar3", "DoSetVar2", "DoSetVar1", "UpdateEvent", "StopEvent", "PlayEvent", "SoundVar3",
          "SoundVar2", "SoundVar1"}},
        {"KillBox", {}},
        {"WindRegion", {"ReleaseGrapple", "OnlyPlayer", "windMaxSpeed_", "windVelocity_"}},
        {"LuaComponent", {}},
        {"ParticleSystem",
         {"scale_max_",    "scale_min_",          "rot_vel_max_",        "rot_vel_min_",   "rot_min_",
          "rot_max_",      "emit_rate_",          "lifetime_low_",       "lifetime_high_", "rot_torque_",
          "rot_drag_",     "additive_",           "disabled_",           "texture_",       "velocity_max_",
          "velocity_min_", "start_position_max_", "start_position_min_", "global_force_",  "drag_",
          "sys_end_tint_", "sys_begin_tint_"}},
        {"CloudSwipe", {"SwipeTime", "StartOffsetFromCamera"}},
        {"Projectile",
         {"holdTime_", "chargeTime_", "fireDelay_", "speed_", "alwaysFire_", "continuousFire_", "archetype_",
          "projEndRange_", "projStartRange_", "end_", "start_"}},
        {"DropTrigger", {"dropDelay_", "archetype_", "platformScale_", "platformPos_"}},
        {"ShadowComponent", {"ShadowMaxDistance"}},
        {"RepeatTexture", {}},
        {"SettingsButton", {}},
        {"SettingsScreenManager", {}},
        {"CreditsSpawner", {"ScrollSpeed", "nameSize", "gameNameSize", "titleSize", "startPosition"}},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // hold it without copying.
    return members;
}

} // namespace KestrinTest
