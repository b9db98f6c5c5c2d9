// Object lifetimes as script handles see them: game objects and components are tracked from construction
// to destruction, and a reused address never revives an old handle.
#include "Platform/Lua/LifetimeRegistry.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using Lua::LifetimeRegistry;

TEST(LifetimeRegistry, GameObjectsAndComponentsAreTrackedWhileTheyExist)
{
    auto* object = new GameObject("Tracked");
    Transform* transform = object->GetComponent<Transform>();
    // The stamps are taken before the delete; asking by address afterwards would describe whatever
    // lifetime, if any, is registered there by then.
    const auto objectStamp = LifetimeRegistry::Current(object);
    const auto transformStamp = LifetimeRegistry::Current(transform);
    EXPECT_NE(objectStamp.serial, 0u);
    EXPECT_NE(transformStamp.serial, 0u);
    EXPECT_STREQ(objectStamp.staleMessage, "object no longer exists");
    EXPECT_TRUE(LifetimeRegistry::IsAlive(objectStamp));
    EXPECT_TRUE(LifetimeRegistry::IsAlive(transformStamp));
    // This one delete has to end both lifetimes, since the component goes down with the object
    // that owns it.
    delete object;
    EXPECT_FALSE(LifetimeRegistry::IsAlive(objectStamp));
    EXPECT_FALSE(LifetimeRegistry::IsAlive(transformStamp));
}

TEST(LifetimeRegistry, ANewLifetimeAtTheSameAddressIsADifferentOne)
{
    // Only the address matters, so an int will do, and a local keeps that address fixed across
    // both lifetimes, which two heap allocations would not guarantee.
    int slot = 0;
    LifetimeRegistry::Begin(&slot);
    const auto first = LifetimeRegistry::Current(&slot);
    LifetimeRegistry::End(&slot);
    {
        // Tracks the same address as a new lifetime, so the stamp in `first` stays dead. The
        // destructor ends this lifetime at the closing brace, which leaves the slot untracked with
        // serial 0.
        Lua::ScopedLifetime second(&slot);
        EXPECT_FALSE(LifetimeRegistry::IsAlive(first));
        EXPECT_TRUE(LifetimeRegistry::IsAlive(LifetimeRegistry::Current(&slot)));
        EXPECT_STREQ(LifetimeRegistry::Current(&slot).staleMessage, "event no longer valid");
    }
    EXPECT_EQ(LifetimeRegistry::Current(&slot).serial, 0u);
    EXPECT_TRUE(LifetimeRegistry::IsAlive(LifetimeRegistry::Current(&slot))); // untracked: never checked
}

TEST(LifetimeRegistry, AComponentRemovedFromALiveObjectEndsItsLifetime)
{
    GameObject object("Keeps going");
    const auto transformStamp = LifetimeRegistry::Current(object.GetComponent<Transform>());
    object.RemoveComponentById(TypeId<Transform>::id);
    EXPECT_FALSE(LifetimeRegistry::IsAlive(transformStamp));
    EXPECT_TRUE(LifetimeRegistry::IsAlive(LifetimeRegistry::Current(&object)));
}
