// Get-or-add of the listed components: one component per type and object, and what each constructor does
// to its owner (companion components, listeners, the space it records).
#include "Core/ComponentDescriptor.h"
#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Game/ComponentIncludes.h"
#include "Graphics/DrawEvents.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

namespace {

// A level space holding one object.
struct ObjectInSpace {
    ObjectInSpace() { space.AddChild(object); }

    GameObject space{"Space"};
    GameObject* object = new GameObject("object");
};

} // namespace

TEST(ComponentGetOrAdd, EveryListedTypeIsMadeOnceAndRecordsItsOwnerAndSpace)
{
    for (const ComponentDescriptor& type : ComponentDescriptors()) {
        ObjectInSpace scene;
        // Two types read companions their constructors do not make: the sprite of an animator, the level
        // loader of a settings screen's space.
        scene.object->AddComponent<Sprite>();
        scene.space.AddComponent<LevelLoaderComponent>();
        Component* first = type.addTo(*scene.object);
        ASSERT_NE(first, nullptr) << type.name;
        EXPECT_EQ(type.getFrom(*scene.object), first) << type.name;
        EXPECT_EQ(type.addTo(*scene.object), first) << type.name << ": the second call makes nothing";
        EXPECT_EQ(first->GetOwner(), scene.object) << type.name;
        // The space at the moment of the get-or-add: an object's Transform is made with the object, before it
        // joined the space.
        const bool madeWithTheObject = type.typeId() == TypeId<Transform>::id;
        EXPECT_EQ(first->GetSpace(), madeWithTheObject ? nullptr : &scene.space) << type.name;
    }
}

TEST(ComponentGetOrAdd, CompanionsAreMadeFirstAndExistingOnesKept)
{
    ObjectInSpace fresh;
    fresh.object->AddComponent<WindRegion>();
    EXPECT_NE(fresh.object->GetComponent<SoundEmitter>(), nullptr);
    fresh.object->AddComponent<SettingsButton>();
    EXPECT_NE(fresh.object->GetComponent<Sprite>(), nullptr);

    ObjectInSpace furnished;
    SoundEmitter* emitter = furnished.object->AddComponent<SoundEmitter>();
    Sprite* sprite = furnished.object->AddComponent<Sprite>();
    furnished.object->AddComponent<WindRegion>();
    furnished.object->AddComponent<SettingsButton>();
    EXPECT_EQ(furnished.object->GetComponent<SoundEmitter>(), emitter);
    EXPECT_EQ(furnished.object->GetComponent<Sprite>(), sprite);
}

TEST(ComponentGetOrAdd, ListenersOfTheConstructors)
{
    ObjectInSpace killBox;
    killBox.object->AddComponent<KillBox>();
    auto* awake = killBox.object->GetComponent<EventListener<Awake>>();
    ASSERT_NE(awake, nullptr);
    EXPECT_EQ(awake->SubscriberCount(), 1u);

    ObjectInSpace scripts;
    EXPECT_TRUE(scripts.object->AddComponent<LuaComponent>()->GetScripts().empty());
    EXPECT_EQ(scripts.object->GetComponent<EventListener<Awake>>(), nullptr);

    ObjectInSpace trigger;
    trigger.object->AddComponent<TriggerComponent>();
    EXPECT_EQ(trigger.object->GetComponent<EventListener<Awake>>(), nullptr);
    EXPECT_NE(trigger.object->GetComponent<EventListener<CollisionStarted>>(), nullptr);
    EXPECT_NE(trigger.space.GetComponent<EventListener<EditorDraw>>(), nullptr);
}

TEST(ComponentGetOrAdd, ValuesNoConstructorGivesStartAtZero)
{
    ObjectInSpace scene;
    const TriggerComponent* trigger = scene.object->AddComponent<TriggerComponent>();
    EXPECT_FALSE(trigger->DoSetVar1 || trigger->DoSetVar2 || trigger->DoSetVar3 || trigger->DoPlaySound ||
                 trigger->DoStopSound || trigger->DoStopAllSounds || trigger->DoUpdateSound);
    EXPECT_EQ(trigger->SoundVarValue1 + trigger->SoundVarValue2 + trigger->SoundVarValue3, 0.0f);
    const CloudSwipe* swipe = scene.object->AddComponent<CloudSwipe>();
    EXPECT_EQ(swipe->SwipeTime, 0.0f);
    EXPECT_EQ(swipe->StartOffsetFromCamera, glm::vec3(0.0f));

    scene.object->AddComponent<Sprite>()->SetFramesX(4);
    EXPECT_EQ(scene.object->AddComponent<SpriteAnimator>()->endFrame_, 4) << "the sprite's column count";
}
