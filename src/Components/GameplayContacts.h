// What the gameplay components ask of a contact event: is an object the player (the level's object named
// exactly as the game's content record names its player), and which of the event's two objects is the other
// one. A contact event names the receiving object either as Owner (its own collider's pass found the
// contact) or as CollidedWith.
#pragma once

#include "Core/GameObject.h"

#include <string>

namespace KestrinEngine {

// The player object's name, installed with the game's content record (InstallGameContent); until then
// empty, and no object is the player.
void InstallPlayerObjectName(std::string name);
const std::string& PlayerObjectName();

// Whole name, case-sensitive.
inline bool IsPlayerObject(const GameObject* object)
{
    return object && !PlayerObjectName().empty() && object->GetName() == PlayerObjectName();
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
