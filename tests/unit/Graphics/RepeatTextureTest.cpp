// The repeating wall: its strip layout for scales and texture aspects, the three textures on screen, and
// nothing drawn (and no division by zero) while a texture has no size or the object no area.
#include "Graphics/RepeatTexture.h"
#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/Texture.h"

#include "support/RenderScene.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KestrinEngine;
using KestrinTest::Pixel;
using Piece = RepeatTexture::Piece;

namespace {

// Compares piece by piece in order, so the sequence from the bottom up is part of each
// expectation. Centres and heights are fractions of the object's height, with 0 at its middle, and
// may differ by 1e-5 for float rounding.
void ExpectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected, const char* name)
{
    // A size mismatch returns from this helper alone, before the loop can index past the end of
    // actual. The calling test carries on with its next layout.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << name << ", piece " << i;
        EXPECT_NEAR(actual[i].centre, expected[i].centre, 1e-5f) << name << ", piece " << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-5f) << name << ", piece " << i;
    }
}

// A resource folder whose rock walls are flat red (bottom), green (middle) and blue (top).
class RepeatTextureTest : public KestrinTest::RenderScene {
protected:
    std::filesystem::path ResourceRoot() const override
    {
        return FlatTextureResources(folder_.Path(), {{"CP_RockWall_03.png", {255, 0, 0}},
                                                     {"CP_RockWall_02.png", {0, 255, 0}},
                                                     {"CP_RockWall_01.png", {0, 0, 255}}});
    }

    // Turns a pixel into one letter so that a column of samples reads as a string. Exact black
    // gives '.', and anything mixed gives '?': (200, 10, 10) is 'R', but (200, 100, 0) is '?', so
    // a blend of two walls cannot pass as either.
    static char Dominant(const Pixel& p)
    {
        if (p.r > 120 && p.g < 40 && p.b < 40)
            return 'R';
        if (p.g > 120 && p.r < 40 && p.b < 40)
            return 'G';
        if (p.b > 120 && p.r < 40 && p.g < 40)
            return 'B';
        return p.r + p.g + p.b == 0 ? '.' : '?';
    }

    KestrinTest::TemporaryFolder folder_;
};

} // namespace

TEST(RepeatTextureLayout, PiecesForScalesAndAspects)
{
    // A square texture on an object 1 wide is 1 unit high, a quarter of 4. The first centre is
    // therefore -0.5 + 0.125 = -0.375, and each further one lies 0.25 higher.
    ExpectPieces(RepeatTexture::Layout({1, 4}, 1, 1, 1),
                 {{Piece::Bottom, -0.375f, 0.25f},
                  {Piece::Middle, -0.125f, 0.25f},
                  {Piece::Middle, 0.125f, 0.25f},
                  {Piece::Top, 0.375f, 0.25f}},
                 "scale (1, 4), square textures");
    // Caps of aspect 2 take a sixth each; the middle, 2 units high over 1 wide, takes two square tiles.
    ExpectPieces(RepeatTexture::Layout({1, 3}, 2, 1, 2),
                 {{Piece::Bottom, -0.5f + 1.0f / 12, 1.0f / 6},
                  {Piece::Middle, -1.0f / 3 + 1.0f / 6, 1.0f / 3},
                  {Piece::Middle, 1.0f / 6, 1.0f / 3},
                  {Piece::Top, 0.5f - 1.0f / 12, 1.0f / 6}},
                 "wide caps");
    // The two caps use 2 of the 2.2 units. The 0.2 left is less than one tile, so it stays open
    // between the caps and nothing is stretched to fill it.
    ExpectPieces(RepeatTexture::Layout({1, 2.2f}, 1, 1, 1),
                 {{Piece::Bottom, -0.5f + 1.0f / 4.4f, 1.0f / 2.2f}, {Piece::Top, 0.5f - 1.0f / 4.4f, 1.0f / 2.2f}},
                 "no whole tile fits: only the caps");
    // Two caps need 2 units where there is 1. The bottom cap then covers the full height, and the
    // top one is dropped.
    ExpectPieces(RepeatTexture::Layout({1, 1}, 1, 1, 1), {{Piece::Bottom, 0.0f, 1.0f}},
                 "caps taller than the object: the bottom cap alone");
    // At 4 units wide each cap would be 4 high, 8 together against a height of 1, and here not
    // even the bottom cap is kept.
    EXPECT_TRUE(RepeatTexture::Layout({4, 1}, 1, 1, 1).empty()) << "two or more tiles short: nothing";
}

TEST(RepeatTextureLayout, NoLayoutWithoutAreaOrTextureSize)
{
    struct Case {
        glm::vec2 scale;
        float bottom, middle, top;
    };
    // Each zero scale and each zero aspect gets its own row, since each could end up as a divisor.
    // The last row has no zero and an area of 1, but its tiles would be 1e-6 high on an object 1e6
    // high: about 1e12 pieces, which must come back as an empty layout.
    for (const Case& c : std::vector<Case>{{{0, 4}, 1, 1, 1},
                                           {{1, 0}, 1, 1, 1},
                                           {{0, 0}, 1, 1, 1},
                                           {{1, 4}, 0, 1, 1},
                                           {{1, 4}, 1, 0, 1},
                                           {{1, 4}, 1, 1, 0},
                                           {{1e-6f, 1e6f}, 1, 1, 1}})
        EXPECT_TRUE(RepeatTexture::Layout(c.scale, c.bottom, c.middle, c.top).empty())
            << c.scale.x << " x " << c.scale.y << " aspects " << c.bottom << " " << c.middle << " " << c.top;
    // Two caps and six tiles, against four pieces at height 4. It also shows that the empty
    // results above come from their inputs.
    EXPECT_EQ(RepeatTexture::Layout({1, 8}, 1, 1, 1).size(), 8u) << "a change of scale changes the tile count";
}

TEST_F(RepeatTextureTest, WallTexturesLandAtTheBottomMiddleAndTop)
{
    GameObject* wall = AddObject("Wall", glm::vec3(0, 0, 10), glm::vec2(4, 16));
    RepeatTexture* repeat = wall->AddComponent<RepeatTexture>();
    EXPECT_EQ(repeat->GetTopTexture()->GetName(), "CP_RockWall_01.png");
    EXPECT_EQ(repeat->GetMiddleTexture()->GetName(), "CP_RockWall_02.png");
    EXPECT_EQ(repeat->GetBottomTexture()->GetName(), "CP_RockWall_03.png");
    // The layout needs the sizes of the textures, so they are loaded before the frame is drawn.
    LoadAll();
    WakeAll();
    Render();
    // Caps of 4 x 4 units at y -8..-4 and 4..8, two tiles over -4..4.
    std::string column;
    // Samples from below the wall to above it: -9 and 9 lie one unit outside its ends at -8 and 8,
    // and the other four hit the middle of one piece each.
    for (const float y : {-9.0f, -6.0f, -2.0f, 2.0f, 6.0f, 9.0f})
        column += Dominant(PixelAt(0, y));
    EXPECT_EQ(column, ".RGGB.");
    EXPECT_EQ(Dominant(PixelAt(2.5f, 0)), '.') << "as wide as the object";
}

TEST_F(RepeatTextureTest, FlatObjectDrawsNothing)
{
    GameObject* wall = AddObject("Wall", glm::vec3(0, 0, 10), glm::vec2(0, 16));
    wall->AddComponent<RepeatTexture>();
    LoadAll();
    WakeAll();
    Render();
    EXPECT_EQ(Dominant(PixelAt(0, 0)), '.');
}

TEST_F(RepeatTextureTest, CopyTakesTheTextures)
{
    RepeatTexture* source = AddObject("A")->AddComponent<RepeatTexture>();
    RepeatTexture* copy = AddObject("B")->AddComponent<RepeatTexture>();
    // Both components already hold the default middle texture, so this count includes the source
    // and the copy.
    const int users = source->GetMiddleTexture()->GetUserCount();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->GetMiddleTexture(), source->GetMiddleTexture());
    EXPECT_EQ(source->GetMiddleTexture()->GetUserCount(), users) << "the same texture: the count is unchanged";
    // Removing the copy must give back exactly one use. A copy that took a second use without
    // releasing its first would show here as a count that is too high.
    copy->GetOwner()->RemoveComponentById(TypeId<RepeatTexture>::id);
    EXPECT_EQ(source->GetMiddleTexture()->GetUserCount(), users - 1);
}
