// Component base and get-or-add.
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Game/ComponentIncludes.h"
#include "Game/GameEvents.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace KestrinEngine;

TEST(Component, GetOrAddReturnsTheStoredComponent)
{
    GameObject object("object");
    EXPECT_EQ(object.GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(object.GetComponentById(TypeId<Sprite>::id), nullptr);
    Sprite* first = object.AddComponent<Sprite>();
    ASSERT_NE(first, nullptr);
    first->framesX = 7;
    Sprite* second = object.AddComponent<Sprite>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->framesX, 7); // the constructor did not run again
    EXPECT_EQ(object.GetComponent<Sprite>(), first);
    EXPECT_EQ(first->GetOwner(), &object);
}

TEST(Component, GetOrAddFromManyThreadsStoresOneComponent)
{
    // The slot is read again under the lock: a racing add keeps the stored component and drops its own.
    for (int round = 0; round < 20; ++round) {
        GameObject object("object");
        std::vector<std::thread> threads;
        std::vector<RigidBody*> results(8, nullptr);
        for (std::size_t t = 0; t < results.size(); ++t)
            threads.emplace_back([&, t] { results[t] = object.AddComponent<RigidBody>(); });
        for (std::thread& thread : threads)
            thread.join();
        for (RigidBody* result : results)
            EXPECT_EQ(result, object.GetComponent<RigidBody>());
    }
}

TEST(Component, NameAndListenerFlag)
{
    GameObject object("object");
    const Component* sprite = object.AddComponent<Sprite>();
    const Component* transform = object.GetComponent<Transform>();
    const Component* listener = object.AddComponent<Events::EventListener<Events::LogicUpdate>>();
    EXPECT_EQ(sprite->GetName(), "DEFAULT COMPONENT");
    EXPECT_EQ(transform->GetName(), "DEFAULT COMPONENT");
    EXPECT_FALSE(transform->IsEventListener());
    EXPECT_FALSE(sprite->IsEventListener());
    EXPECT_TRUE(listener->IsEventListener());
}

TEST(Component, OwnerCanBeChangedWithoutMovingTheComponent)
{
    GameObject first("first");
    GameObject second("second");
    Sprite* sprite = first.AddComponent<Sprite>();
    sprite->SetOwner(&second);
    EXPECT_EQ(sprite->GetOwner(), &second);
    EXPECT_EQ(first.GetComponent<Sprite>(), sprite);
    EXPECT_EQ(second.GetComponent<Sprite>(), nullptr);
}

TEST(Component, ListenersAreDeletedAfterComponents)
{
    // A component that disconnects in its destructor still finds its listener.
    static int found = 0;
    class Subscriber : public Component {
    public:
        explicit Subscriber(GameObject* owner) : Component(owner)
        {
            owner->AddComponent<Events::EventListener<Events::LogicUpdate>>()->Connect(this, &Subscriber::OnUpdate);
        }
        ~Subscriber() override
        {
            auto* listener = owner_->GetComponent<Events::EventListener<Events::LogicUpdate>>();
            found += listener != nullptr;
            if (listener)
                listener->Disconnect(this);
        }
        void OnUpdate(const Events::LogicUpdate*) { }
    };
    {
        GameObject object("object");
        // Stored in a slot of a type registered before the listener's, and in one after it (the slot of an event type
        // without a listener class).
        object.StoreComponent(TypeId<Sprite>::id, new Subscriber(&object));
        object.StoreComponent(TypeId<Events::EventListener<Events::Kill>>::id, new Subscriber(&object));
    }
    EXPECT_EQ(found, 2);
}

TEST(Component, StoreAndRemoveById)
{
    GameObject object("object");
    auto* replacement = new Transform(&object, {1, 2, 3});
    object.StoreComponent(TypeId<Transform>::id, replacement);
    EXPECT_EQ(object.GetComponent<Transform>(), replacement);
    object.RemoveComponentById(TypeId<Transform>::id);
    EXPECT_EQ(object.GetComponent<Transform>(), nullptr);
}
