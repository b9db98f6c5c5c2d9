// What the gameplay components ask of a contact event: is an object the player (the level's object named
// exactly as the game's content record names its player), and which of the event's two objects is the other
// one. A contact event names the receiving object either as Owner (its own collider's pass found the
// contact) or as CollidedWith.
#pragma once

#include "Components/ContentNames.h"
#include "Core/GameObject.h"

namespace KestrinEngine {

// Whole name, case-sensitive; before the content is installed no object is the player.
inline bool IsPlayerObject(const GameObject* object)
{
    const std::string& player = InstalledContentNames().playerObject;
    return object && !player.empty() && object->GetName() == player;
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
