// The component types' names: class names in list order, fresh strings, exact keys.
#include "Core/ComponentDescriptor.h"
#include "Core/Console.h"
#include "Game/ComponentIncludes.h"
#include "Game/ComponentList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace KestrinEngine;

TEST(ComponentTypeNames, AreTheClassNamesOfTheListInItsOrder)
{
    std::vector<std::string> listed;
    std::ifstream list(std::string(KESTRIN_SOURCE_DIR) + "/Resources/Lists/ComponentList.txt");
    for (std::string line; std::getline(list, line);)
        if (line.rfind("Component(", 0) == 0)
            listed.push_back(line.substr(10, line.find(')') - 10));

    std::vector<std::string> named;
    ForEachComponentType([&]<typename C>() { named.push_back(GetComponentTypeName<C>()); });
    EXPECT_EQ(named, listed);
    ASSERT_EQ(named.size(), 26u);
    EXPECT_EQ(named.front(), "Transform");
    EXPECT_EQ(named.back(), "CreditsSpawner");
}

TEST(ComponentTypeNames, NameTheClassNotTheScriptName)
{
    EXPECT_EQ(GetComponentTypeName<CameraComponent>(), "CameraComponent");
    EXPECT_EQ(GetComponentTypeName<BoxColliderComp>(), "BoxColliderComp");
    static_assert(!isListedComponent<Console>, "a type outside the list has no name function");
    for (const char* near : {"cameraComponent", "Camera", "BoxColliderComp ", "Transforms"})
        EXPECT_EQ(FindComponentDescriptor(near), nullptr) << '"' << near << '"';
}

TEST(ComponentTypeNames, EveryCallGivesAFreshString)
{
    std::string first = GetComponentTypeName<Sprite>();
    const std::string second = GetComponentTypeName<Sprite>();
    first += "Text";
    EXPECT_EQ(second, "Sprite");
    EXPECT_EQ(GetComponentTypeName<Sprite>(), "Sprite");
}
