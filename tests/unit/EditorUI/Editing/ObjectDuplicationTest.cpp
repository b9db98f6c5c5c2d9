// Duplicating the selected object and numbering the copy's name.
#include "EditorUI/Editing/ObjectDuplication.h"

#include "Core/Transform.h"
#include "Graphics/Sprite.h"

#include "support/EditingScene.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::EditingScene;

namespace {

// The first run of digits is read as a number, raised by one and written over each run in the
// name. A name without digits gets " (1)" appended, even when it is empty.
TEST(ObjectDuplication, NamesCountUpTheirFirstNumberIntoEveryRunOfDigits)
{
    struct Case {
        const char* name;
        const char* copy;
    };
    // "Rock2 (3)" reads 2 and writes 3 over both runs; "7up 12" reads 7 and writes 8 over both.
    // Leading zeros are lost, so 007 becomes 8. The thirty-digit names exceed what 64 bits hold,
    // so a plain integer conversion would fail them.
    const Case cases[] = {
        {"Box", "Box (1)"},
        {"Box (1)", "Box (2)"},
        {"A1B1", "A2B2"},
        {"Rock 7", "Rock 8"},
        {"Rock2 (3)", "Rock3 (3)"},
        {"Rock 007", "Rock 8"},
        {"Box 9", "Box 10"},
        {"Box 99", "Box 100"},
        {"0", "1"},
        {"000", "1"},
        {"", " (1)"},
        {"7up 12", "8up 8"},
        {"Box 123456789012345678901234567899", "Box 123456789012345678901234567900"},
        {"Box 999999999999999999999999999999", "Box 1000000000000000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextDuplicateName(c.name), c.copy) << c.name;
}

class Duplicate : public EditingScene { };

TEST_F(Duplicate, TheCopyIsANewSelectedObjectOfTheLevelWithTheOriginalsComponents)
{
    GameObject* box = AddObject("Box", glm::vec3(1, 2, 3), glm::vec2(4, 5));
    box->AddComponent<Sprite>()->SetTexture("box.png");
    // Without a selection there is nothing to copy, and the result is null.
    EXPECT_EQ(DuplicateSelectedObject(host_), nullptr);

    host_.selected = box;
    GameObject* copy = DuplicateSelectedObject(host_);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, box);
    EXPECT_EQ(copy->GetName(), "Box (1)");
    EXPECT_EQ(copy->GetParent(), &space_);
    EXPECT_EQ(host_.selected, copy);
    EXPECT_EQ(TransformOf(copy).translation_, glm::vec3(1, 2, 3));
    EXPECT_EQ(TransformOf(copy).scale_, glm::vec2(4, 5));
    ASSERT_NE(copy->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Sprite>()->textureFileName_, "box.png");

    // The first copy became the selection, so this duplicates "Box (1)", not "Box".
    EXPECT_EQ(DuplicateSelectedObject(host_)->GetName(), "Box (2)");
}

} // namespace
