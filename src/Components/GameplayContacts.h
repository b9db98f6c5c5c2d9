// What the gameplay components ask of a contact event: is an object the player (the level's object named
// exactly "Idrazel"), and which of the event's two objects is the other one. A contact event names the
// receiving object either as Owner (its own collider's pass found the contact) or as CollidedWith.
#pragma once

#include "Core/GameObject.h"

#include <string_view>

namespace KestrinEngine {

inline constexpr std::string_view playerObjectName = "Idrazel";

// Whole name, case-sensitive.
inline bool IsPlayerObject(const GameObject* object)
{
    return object && object->GetName() == playerObjectName;
}

// The event's object that is not `self`: CollidedWith when Owner is `self`, otherwise Owner.
inline GameObject* OtherObjectOf(const GameObject* self, GameObject* owner, GameObject* collidedWith)
{
    return owner == self ? collidedWith : owner;
}

// True when the player is one of the event's two objects (CollidedWith is tested first).
inline bool PlayerTakesPart(const GameObject* owner, const GameObject* collidedWith)
{
    return IsPlayerObject(collidedWith) || IsPlayerObject(owner);
}

} // namespace KestrinEngine
