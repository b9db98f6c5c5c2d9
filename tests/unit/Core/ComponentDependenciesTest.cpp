// The required-component checks: GetMissingDependency, HasDependencies and IsDependedOn.
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "Game/ComponentIncludes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// An object holding exactly the named components (no Transform unless named).
std::unique_ptr<GameObject> ObjectWith(const std::vector<std::string>& components)
{
    // A new object already has a Transform, so it is removed first and comes back only if it is
    // named. Each name must be that of a listed component, since the descriptor is used without a
    // null check.
    auto object = std::make_unique<GameObject>("object");
    object->RemoveComponentById(TypeId<Transform>::id);
    for (const std::string& name : components)
        FindComponentDescriptor(name)->addTo(*object);
    return object;
}

} // namespace

TEST(ComponentDependencies, MissingDependency)
{
    struct Case {
        const char* type;
        std::vector<std::string> held;
        std::string missing;
    };
    // An empty string means that nothing is missing. Otherwise only the first gap is named:
    // ButtonComponent asks for SoundEmitter, then Sprite, then Transform. Only direct needs count,
    // so SpriteAnimator is content with a Sprite that lacks its own Transform, and holding the
    // type itself changes nothing.
    const Case cases[] = {
        {"Transform", {}, ""},
        {"SoundEmitter", {}, ""},
        {"LuaComponent", {}, ""},
        {"Sprite", {}, "Transform"},
        {"Sprite", {"Transform"}, ""},
        {"Sprite", {"Sprite"}, "Transform"},
        {"SpriteAnimator", {"Transform"}, "Sprite"},
        {"SpriteAnimator", {"Sprite"}, ""},
        {"ButtonComponent", {}, "SoundEmitter"},
        {"ButtonComponent", {"Transform", "Sprite"}, "SoundEmitter"},
        {"ButtonComponent", {"SoundEmitter"}, "Sprite"},
        {"ButtonComponent", {"SoundEmitter", "Sprite"}, "Transform"},
        {"ButtonComponent", {"SoundEmitter", "Sprite", "Transform"}, ""},
        {"BoxColliderComp", {"RigidBody"}, "Transform"},
    };
    for (const Case& c : cases) {
        auto object = ObjectWith(c.held);
        const ComponentDescriptor* type = FindComponentDescriptor(c.type);
        std::string missing = type->missingDependency(object.get());
        EXPECT_EQ(missing, c.missing) << c.type;
        EXPECT_EQ(type->hasDependencies(*object), c.missing.empty()) << c.type;
        // Changing the returned string and asking again shows that the caller's change does not
        // reach the next answer.
        missing += "changed";
        EXPECT_EQ(type->missingDependency(object.get()), c.missing) << "a copy is returned";
    }
    // The template forms must agree with the descriptors. The temporary object lives until the end
    // of the statement, long enough for the call.
    EXPECT_EQ(GetMissingDependency<Sprite>(ObjectWith({}).get()), "Transform");
    EXPECT_FALSE(ObjectWith({"Transform"})->HasDependencies<ButtonComponent>());
}

TEST(ComponentDependencies, DependedOn)
{
    struct Case {
        std::vector<std::string> held;
        std::set<std::string> dependedOn;
    };
    // A type is depended on if a held component needs it, whether or not it is held itself: a lone
    // Sprite still marks Transform. RigidBody is not marked beside BoxColliderComp, which needs
    // only the Transform.
    const Case cases[] = {
        {{}, {}},
        {{"Transform"}, {}},
        {{"Transform", "Sprite"}, {"Transform"}},
        {{"Transform", "Sprite", "SoundEmitter", "ButtonComponent"}, {"Transform", "Sprite", "SoundEmitter"}},
        {{"Transform", "RigidBody", "BoxColliderComp"}, {"Transform"}},
        {{"Transform", "Sprite", "SpriteText", "SpriteAnimator"}, {"Transform", "Sprite"}},
        {{"Sprite"}, {"Transform"}},
    };
    for (const Case& c : cases) {
        auto object = ObjectWith(c.held);
        // Every listed type is asked, not just the held ones, so a type marked by mistake fails as
        // well.
        for (const ComponentDescriptor& type : ComponentDescriptors())
            EXPECT_EQ(type.isDependedOn(*object), c.dependedOn.count(type.name) == 1)
                << type.name << " with " << c.held.size() << " components";
    }
    EXPECT_TRUE(ObjectWith({"Sprite"})->IsDependedOn<Transform>());
}
