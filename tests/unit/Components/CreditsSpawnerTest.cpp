// The credits roll: the lines made from the credits file, their styles and places, the scrolling and the stop.
#include "Components/CreditsSpawner.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/SpriteText.h"
#include "support/MenuScene.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::MenuScene;

namespace {

// Writes a credits text into a temporary folder, lets a spawner read it there and steps the scene
// frame by frame. Make places and wakes the spawner, but the lines are made only in the next
// scene_.Frame(), so a test sets ScrollSpeed before that frame and reads Lines() after it. Later
// frames scroll the lines, and the tests follow them through the object pointers that Lines()
// handed out. The folder, working directory and scene are shared within one test, so a second
// spawner finds the file written for the first.
class CreditsSpawnerTest : public ::testing::Test {
protected:
    // A spawner at `start` in a fresh scene, woken; the credits file holds `contents` (none when null).
    CreditsSpawner* Make(const char* contents, glm::vec3 start = glm::vec3(0.0f))
    {
        // Null leaves the folder as it is: a file written earlier in the same test stays and is
        // read again.
        if (contents)
            folder_.Write("Resources/Credits.txt", contents);
        GameObject* object = scene_.AddObject("Credits", {0.0f, 0.0f}, {1.0f, 1.0f});
        auto* spawner = object->AddComponent<CreditsSpawner>();
        // Must be set before the first frame, because the lines get their places from it when they
        // are made.
        spawner->startPosition = start;
        scene_.Wake();
        return spawner;
    }

    static glm::vec3 PositionOf(const GameObject* line) { return line->GetComponent<Transform>()->translation_; }
    static const SpriteText& TextOf(const GameObject* line) { return *line->GetComponent<SpriteText>(); }

    KestrinTest::TemporaryFolder folder_;
    // Declared after folder_, whose path it needs. Destruction runs in reverse, so this object
    // goes before the folder does.
    KestrinTest::ScopedWorkingDirectory directory_{folder_.Path()};
    MenuScene scene_;
};

TEST_F(CreditsSpawnerTest, MarkersChooseTheStyleAndTheLinesStackDownwards)
{
    CreditsSpawner* spawner = Make("#Made by\n-Idrazel\nA. Person\n", {5.0f, 100.0f, 2.0f});
    scene_.Frame();
    ASSERT_TRUE(spawner->HasSpawned());
    const auto& lines = spawner->Lines();
    ASSERT_EQ(lines.size(), 3u);
    struct Expected {
        const char* text;
        float size;
        float y;
        glm::vec4 color;
    };
    // Each y lies below the previous one by 0.45 times the sum of both sizes; the first line
    // counts only its own. From 100: 0.45 * 20 = 9 gives 91, 0.45 * (20 + 40) = 27 gives 64, and
    // 0.45 * (40 + 30) = 31.5 gives 32.5.
    const Expected expected[] = {
        {"Made by", 20.0f, 91.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"Idrazel", 40.0f, 64.0f, {0.811f, 0.709f, 0.231f, 1.5f}},
        {"A. Person", 30.0f, 32.5f, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const GameObject* line = lines[i];
        EXPECT_EQ(line->GetName(), expected[i].text);
        EXPECT_EQ(line->GetSpace(), &scene_.Space());
        EXPECT_EQ(TextOf(line).Text, expected[i].text);
        EXPECT_TRUE(TextOf(line).centerAlignment_);
        EXPECT_EQ(TextOf(line).Color, expected[i].color);
        EXPECT_EQ(line->GetComponent<Transform>()->GetScale(), glm::vec2(expected[i].size));
        EXPECT_FLOAT_EQ(PositionOf(line).y, expected[i].y);
        EXPECT_FLOAT_EQ(PositionOf(line).x, 5.0f);
        // The start's depth of 2 plus 50.
        EXPECT_FLOAT_EQ(PositionOf(line).z, 52.0f);
    }
}

TEST_F(CreditsSpawnerTest, OnlyTheFirstCharacterIsAMarker)
{
    // A marker alone still makes a line with its own size, and an empty row makes one in the plain
    // style. A space before the marker turns it into ordinary text, and only one # is taken off
    // "##two". The last row counts although no line end follows it.
    CreditsSpawner* spawner = Make("#\n-\n #keep\n\n##two");
    scene_.Frame();
    const auto& lines = spawner->Lines();
    ASSERT_EQ(lines.size(), 5u);
    const char* texts[] = {"", "", " #keep", "", "#two"};
    const float sizes[] = {20.0f, 40.0f, 30.0f, 30.0f, 20.0f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(TextOf(lines[i]).Text, texts[i]);
        EXPECT_EQ(lines[i]->GetComponent<Transform>()->GetScale().x, sizes[i]);
    }
}

TEST_F(CreditsSpawnerTest, WindowsLineEndsAreNotPartOfTheText)
{
    CreditsSpawner* spawner = Make("#Title\r\nName\r\n");
    scene_.Frame();
    ASSERT_EQ(spawner->Lines().size(), 2u);
    // The whole text is compared, so a carriage return left at its end would fail here.
    EXPECT_EQ(TextOf(spawner->Lines()[0]).Text, "Title");
    EXPECT_EQ(TextOf(spawner->Lines()[1]).Text, "Name");
}

TEST_F(CreditsSpawnerTest, LinesScrollUntilTheLastRisesAboveZeroThenItStays)
{
    CreditsSpawner* spawner = Make("#A\nB\n", {0.0f, 0.0f, 0.0f});
    spawner->ScrollSpeed = 60.0f; // one unit per 1/60 s update
    scene_.Frame();
    GameObject* first = spawner->Lines()[0];
    GameObject* last = spawner->Lines()[1];
    // 0.45 * 20 = 9 down to the first line and 0.45 * 50 = 22.5 more to the last. The frame that
    // makes the lines does not scroll them yet.
    ASSERT_FLOAT_EQ(PositionOf(last).y, -31.5f);
    int updates = 0;
    while (!spawner->HasStopped() && updates < 1000) {
        scene_.Frame();
        ++updates;
    }
    // After 31 updates the last line is at -31.5 + 31 = -0.5, still below zero; the 32nd takes it
    // to 0.5.
    EXPECT_EQ(updates, 32);
    const float rested = PositionOf(last).y;
    EXPECT_GT(rested, 0.0f);
    EXPECT_LE(rested, 1.0f);
    // The stopped line leaves the list while its object stays in the scene. The other line remains
    // listed and keeps moving, as the next frame shows.
    EXPECT_EQ(spawner->Lines().size(), 1u);
    const float firstY = PositionOf(first).y;
    scene_.Frame();
    EXPECT_FLOAT_EQ(PositionOf(last).y, rested);
    EXPECT_FLOAT_EQ(PositionOf(first).y, firstY + 1.0f);
}

// A script may delete any object, a credits line too: a line deleted (or only marked) while the credits roll
// is dropped, and the others roll on; the last line still standing is the one that stops.
TEST_F(CreditsSpawnerTest, LinesDeletedWhileTheyRollAreDropped)
{
    CreditsSpawner* spawner = Make("One\nTwo\nThree\nFour\n", {0.0f, 0.0f, 0.0f});
    spawner->ScrollSpeed = 60.0f;
    scene_.Frame();
    // A copy, because the spawner takes deleted lines out of its own list.
    std::vector<GameObject*> lines = spawner->Lines();
    ASSERT_EQ(lines.size(), 4u);
    GameObject* first = lines[0];
    GameObject* third = lines[2];
    lines[1]->Delete();
    // Frees the second line at once, so its pointer in the copy must not be followed from here on.
    scene_.Space().DestroyMarked();
    lines[3]->Delete(); // marked, not yet deleted
    scene_.Frame();
    EXPECT_EQ(spawner->Lines(), (std::vector<GameObject*>{first, third}));
    const float firstY = PositionOf(first).y;
    scene_.Space().DestroyMarked();
    scene_.Frame();
    EXPECT_FLOAT_EQ(PositionOf(first).y, firstY + 1.0f);
    for (int updates = 0; updates < 1000 && !spawner->HasStopped(); ++updates)
        scene_.Frame();
    EXPECT_TRUE(spawner->HasStopped());
    // The third line started at -13.5 - 2 * 27 = -67.5. It takes over the stop because the fourth,
    // which was to be last, is gone.
    EXPECT_GT(PositionOf(third).y, 0.0f);
    EXPECT_EQ(spawner->Lines(), std::vector<GameObject*>{first});
}

TEST_F(CreditsSpawnerTest, WithoutSpeedNothingMovesAndALastLineAboveZeroStopsAtOnce)
{
    CreditsSpawner* below = Make("A\n");
    below->ScrollSpeed = 0.0f;
    for (int i = 0; i < 5; ++i)
        scene_.Frame();
    EXPECT_FALSE(below->HasStopped());
    EXPECT_FLOAT_EQ(PositionOf(below->Lines()[0]).y, -13.5f);

    // No new file is written, so this spawner reads the "A" from above. Its line starts at 100 -
    // 13.5 = 86.5, above zero without any scrolling.
    CreditsSpawner* above = Make(nullptr, {0.0f, 100.0f, 0.0f});
    above->ScrollSpeed = 0.0f;
    scene_.Frame(); // the new spawner reads the file
    scene_.Frame();
    EXPECT_TRUE(above->HasStopped());
    EXPECT_TRUE(above->Lines().empty());
}

TEST_F(CreditsSpawnerTest, AnEmptyFileMakesNothing)
{
    const std::size_t before = scene_.Space().GetChildren().size();
    CreditsSpawner* spawner = Make("");
    scene_.Frame();
    scene_.Frame();
    EXPECT_TRUE(spawner->Lines().empty());
    // With no last line there is nothing that could rise above zero, so an empty roll does not
    // count as stopped.
    EXPECT_FALSE(spawner->HasStopped());
    // The one extra child is the spawner's own object.
    EXPECT_EQ(scene_.Space().GetChildren().size(), before + 1);
}

TEST_F(CreditsSpawnerTest, AMissingFileIsReportedOnceAndNothingIsMade)
{
    CreditsSpawner* spawner = Make(nullptr);
    // In place before the first frame, since that is when the file is opened.
    ScopedMessageSink streams;
    scene_.Frame();
    scene_.Frame();
    const std::string output = streams.TakeOutput();
    EXPECT_EQ(output, "ERROR: CREDITS FILE FAILED TO OPEN\n");
    // A failed opening also counts as spawned, and the second frame adds no second report.
    EXPECT_TRUE(spawner->HasSpawned());
    EXPECT_TRUE(spawner->Lines().empty());
    EXPECT_EQ(scene_.Space().GetChildren().size(), 1u);
}

} // namespace
