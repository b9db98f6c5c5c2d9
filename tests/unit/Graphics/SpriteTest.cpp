// Sprites on screen (sheet cells, mirroring, tint, depth order, culling) and their cell arithmetic, texture
// and shader bookkeeping, copies and Lua class.
#include "Graphics/Sprite.h"
#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"

#include "support/LuaTestState.h"
#include "support/RenderScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KestrinEngine;
using KestrinTest::Pixel;

namespace {

// The sheet's four cells are red, green, blue and yellow (inside a white border).
using KestrinTest::Hue;
using KestrinTest::HueOf;

// Renders sprites into a scene and reads pixels back, or checks their state without drawing a
// frame. A test adds its sprites, calls Ready once to load resources and wake the objects, then
// alternates changes with Render and PixelAt. Cell, mirror, tint and depth changes need no second
// Ready, because the next Render shows them. The usual sprite is 8 x 8 units around the origin, so
// the pixel at (0, 0) falls inside the cell it shows.
class SpriteTest : public KestrinTest::RenderScene {
protected:
    // With four columns a cell holds one colour of the sheet; with two it holds two colours side
    // by side, which the mirroring test needs.
    Sprite* AddSheetSprite(const glm::vec3& position = glm::vec3(0, 0, 10), int columns = 4)
    {
        GameObject* object = AddObject("Sheet", position, glm::vec2(8, 8));
        Sprite* sprite = object->AddComponent<Sprite>();
        sprite->SetTexture("DEMO_Sheet4.png");
        sprite->SetFrames(columns, 1);
        return sprite;
    }

    // Call it after the sprites are added. Loading alone is not enough, because a sprite joins the
    // draw listener only when it wakes.
    void Ready()
    {
        LoadAll();
        WakeAll();
    }
};

} // namespace

TEST_F(SpriteTest, NewSpriteShowsTheDefaultTextureWithoutNamingIt)
{
    GameObject* object = AddObject("Plain");
    Sprite* sprite = object->AddComponent<Sprite>();
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetTexture()->GetName(), "MISC_DEFAULT.png");
    // The stored name stays empty although a texture is set, so the default can be told from a
    // texture chosen by name.
    EXPECT_EQ(sprite->textureFileName_, "");
    EXPECT_EQ(sprite->shaderFile_, "minimal");
    EXPECT_EQ(sprite->color, glm::vec4(1));
    EXPECT_EQ(sprite->GetMesh(), GetQuadMesh(1, 1));
    Ready();
    Render();
    // Only "not black" is checked, so the test does not depend on what the default picture looks
    // like.
    EXPECT_NE(HueOf(PixelAt(0, 0)), Hue::Black) << "the default texture is drawn";
}

// WakeAll is left out on purpose, while the resources are loaded, so the missing wake is the one
// reason for the black pixel.
TEST_F(SpriteTest, SpriteWithoutAwakeIsNotDrawn)
{
    AddSheetSprite();
    LoadAll();
    Render();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Black);
    // The space has no draw listener at all, not merely an empty one: adding the component does
    // not create it.
    EXPECT_EQ(space_->GetComponent<Events::EventListener<Events::Draw>>(), nullptr);
}

TEST_F(SpriteTest, SheetCellsShowInTurn)
{
    Sprite* sprite = AddSheetSprite();
    Ready();
    const std::vector<Hue> hues = {Hue::Red, Hue::Green, Hue::Blue, Hue::Yellow};
    for (int cell = 0; cell < 4; ++cell) {
        // The cell is read when the sprite draws. Cell 2 of 4, for example, starts at 2/4 of the
        // sheet's width, the blue quarter.
        sprite->CurFrameX = cell;
        Render();
        EXPECT_EQ(HueOf(PixelAt(0, 0)), hues[cell]) << "cell " << cell;
    }
}

TEST_F(SpriteTest, MirroringSwapsTheCellsHalves)
{
    // Two columns: cell 0 is the sheet's red and green quarters.
    Sprite* sprite = AddSheetSprite(glm::vec3(0, 0, 10), 2);
    Ready();
    Render();
    EXPECT_EQ(HueOf(PixelAt(-2, 0)), Hue::Red);
    EXPECT_EQ(HueOf(PixelAt(2, 0)), Hue::Green);
    // Mirroring turns the picture round inside its cell. The cell stays the same, so the same two
    // colours change sides.
    sprite->mirrorX = true;
    Render();
    EXPECT_EQ(HueOf(PixelAt(-2, 0)), Hue::Green);
    EXPECT_EQ(HueOf(PixelAt(2, 0)), Hue::Red);
    sprite->CurFrameX = 1;
    Render();
    // Unmirrored, cell 1 is blue then yellow. Had the whole sheet been flipped instead of the
    // cell, this half would show green and the other red.
    EXPECT_EQ(HueOf(PixelAt(-2, 0)), Hue::Yellow) << "the second cell mirrored";
    EXPECT_EQ(HueOf(PixelAt(2, 0)), Hue::Blue);
}

TEST_F(SpriteTest, TintMultipliesAndAlphaBlends)
{
    GameObject* object = AddObject("White", glm::vec3(0, 0, 10), glm::vec2(8, 8));
    Sprite* sprite = object->AddComponent<Sprite>();
    sprite->SetTexture("DEMO_White.png");
    Ready();
    // The texture is white, so the product with the tint is the tint itself: 1 x (0, 0, 1) gives
    // blue.
    sprite->SetTint(0, 0, 1, 1);
    Render();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Blue);
    // SetAlpha leaves the blue tint in place, so the black pixel comes from blending with weight 0
    // and not from a dark colour.
    sprite->SetAlpha(0.0f);
    Render();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Black) << "a transparent sprite writes nothing";
}

TEST_F(SpriteTest, LargerDepthDrawsInFront)
{
    // Both sprites cover the same pixels, so the colour at the centre tells which one was drawn
    // last.
    Sprite* back = AddSheetSprite(glm::vec3(0, 0, 10));
    Sprite* front = AddSheetSprite(glm::vec3(0, 0, 20));
    Ready();
    back->CurFrameX = 0;
    front->CurFrameX = 2;
    Render();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Blue);
    // The change comes after a frame has been drawn in the old order, so an order sorted once and
    // then kept would still show blue.
    front->GetOwner()->GetComponent<Transform>()->SetZ(5);
    Render();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Red) << "moved behind: the listener re-sorts by depth";
}

// The far sprite spans x 96 to 104, outside the view. Time advances in the draw: two frames of
// 0.25 give the visible sprite 0.5, while the skipped one stays at 0.
TEST_F(SpriteTest, SpriteOutsideTheViewIsSkippedAndKeepsItsTime)
{
    Sprite* inside = AddSheetSprite(glm::vec3(0, 0, 10));
    Sprite* outside = AddSheetSprite(glm::vec3(100, 0, 10));
    Ready();
    Render(0.25);
    Render(0.25);
    EXPECT_FLOAT_EQ(inside->GetTime(), 0.5f);
    EXPECT_FLOAT_EQ(outside->GetTime(), 0.0f);
}

TEST_F(SpriteTest, CellOffsetsAndFrameSizes)
{
    Sprite* sprite = AddSheetSprite();
    struct Case {
        int columns, rows, x, y;
        glm::vec2 offset, frameSize;
    };
    // The offset is (x / columns, y / rows), and counts below 1 act as 1: 0 x 0 at cell (2, 1)
    // gives (2, 1). The frame width is 1 / columns and the height is 1 in each case. The fractions
    // are halves and quarters, which floats hold exactly, so EXPECT_EQ works; thirds could fail by
    // rounding.
    for (const Case& c : std::vector<Case>{{1, 1, 0, 0, {0, 0}, {1, 1}},
                                           {4, 2, 3, 1, {0.75f, 0.5f}, {0.25f, 1}},
                                           {4, 1, 2, 0, {0.5f, 0}, {0.25f, 1}},
                                           {2, 4, 1, 3, {0.5f, 0.75f}, {0.5f, 1}},
                                           {0, 0, 2, 1, {2, 1}, {1, 1}},
                                           {-3, 1, 1, 0, {1, 0}, {1, 1}}}) {
        sprite->SetFrames(c.columns, c.rows);
        sprite->CurFrameX = c.x;
        sprite->CurFrameY = c.y;
        EXPECT_EQ(sprite->TexOffset(), c.offset) << c.columns << " x " << c.rows;
        EXPECT_EQ(sprite->FrameSize(), c.frameSize) << c.columns << " x " << c.rows;
        // This compares pointers: equal counts must give the same shared mesh, including the
        // counts of 0 and -3, which are passed on unchanged.
        EXPECT_EQ(sprite->GetMesh(), GetQuadMesh(c.columns, c.rows));
    }
    // The last case left one row, and SetFramesX changes only the columns, hence 3 x 1.
    sprite->SetFramesX(3);
    EXPECT_EQ(sprite->GetMesh(), GetQuadMesh(3, 1));
    EXPECT_EQ(sprite->GetFramesX(), 3);
}

TEST_F(SpriteTest, ShaderByNameAndByResource)
{
    Sprite* sprite = AddSheetSprite();
    Graphics::Shader* solid = resources_->GetShader("SolidColor");
    sprite->SetShaderResource(solid);
    EXPECT_EQ(sprite->GetShader(), solid);
    // Setting a shader by resource leaves the stored name alone, so name and shader may differ
    // until SetShader sets both.
    EXPECT_EQ(sprite->shaderFile_, "minimal");
    sprite->SetShader("text");
    EXPECT_EQ(sprite->GetShader(), resources_->GetShader("text"));
    EXPECT_EQ(sprite->shaderFile_, "text");
}

TEST_F(SpriteTest, TextureUsersAreCountedAndTheNameStored)
{
    Sprite* sprite = AddSheetSprite();
    Texture* sheet = resources_->GetTexture("DEMO_Sheet4.png");
    // Counted while the sprite holds the sheet and compared relative to that, so other users of
    // the texture would not disturb the test.
    const int users = sheet->GetUserCount();
    EXPECT_EQ(sprite->textureFileName_, "DEMO_Sheet4.png");
    sprite->SetTexture("DEMO_White.png");
    EXPECT_EQ(sheet->GetUserCount(), users - 1);
    EXPECT_EQ(sprite->textureFileName_, "DEMO_White.png");
}

TEST_F(SpriteTest, CopyTakesCellTintTextureAndShaderButNotTheMirror)
{
    Sprite* source = AddSheetSprite();
    source->SetFrames(4, 2);
    source->CurFrameX = 3;
    source->CurFrameY = 1;
    source->SetTint(0.5f, 0.25f, 1, 0.75f);
    source->mirrorX = true;
    source->SetShader("SolidColor");
    Sprite* copy = AddObject("Copy")->AddComponent<Sprite>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->CurFrameX, 3);
    EXPECT_EQ(copy->CurFrameY, 1);
    EXPECT_EQ(copy->color, source->color);
    // The cell counts are checked through the mesh, which is shared by sprites with equal counts.
    EXPECT_EQ(copy->GetMesh(), GetQuadMesh(4, 2));
    EXPECT_EQ(copy->GetTexture(), source->GetTexture());
    EXPECT_EQ(copy->textureFileName_, "DEMO_Sheet4.png");
    EXPECT_EQ(copy->GetShader(), source->GetShader());
    EXPECT_EQ(copy->shaderFile_, "SolidColor");
    EXPECT_FALSE(copy->mirrorX);
}

TEST_F(SpriteTest, DestroyedSpriteLeavesTheDrawListener)
{
    Sprite* sprite = AddSheetSprite();
    Ready();
    auto* listener = space_->GetComponent<Events::EventListener<Events::Draw>>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->SubscriberCount(), 1u);
    // The listener outlives its last subscriber, so the pointer fetched above can still be asked
    // for its count.
    sprite->GetOwner()->RemoveComponentById(TypeId<Sprite>::id);
    EXPECT_EQ(listener->SubscriberCount(), 0u);
    // A subscription left behind would make this frame call Draw on a destroyed sprite.
    Render();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Black);
}

TEST_F(SpriteTest, LuaClass)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<Sprite>();
    Sprite* sprite = AddSheetSprite();
    lua.SetGlobal("s", sprite);
    // Run returns an empty string on success and the error text otherwise, so each script is
    // checked even where no value is read back.
    EXPECT_EQ(lua.Run("local t = s.Tint; t.X = 0"), "");
    EXPECT_EQ(sprite->color, glm::vec4(1)) << "Tint reads as a copy";
    EXPECT_EQ(lua.Run("s.Tint = KestrinEngine.Vector4(0.5, 0.5, 0.5, 1)"), "");
    EXPECT_EQ(sprite->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(lua.Run("s.FramesX = 2; s.FramesY = 3; s.CurFrameX = 1; s.CurFrameY = 2; s.MirrorX = true"), "");
    EXPECT_EQ(sprite->GetMesh(), GetQuadMesh(2, 3));
    EXPECT_EQ(sprite->CurFrameX, 1);
    EXPECT_EQ(sprite->CurFrameY, 2);
    EXPECT_TRUE(sprite->mirrorX);
    EXPECT_EQ(lua.Run("s:SetFrames(4, 1); s:SetAlpha(0.25); s:SetTexture('DEMO_White.png')"), "");
    EXPECT_EQ(sprite->GetMesh(), GetQuadMesh(4, 1));
    EXPECT_FLOAT_EQ(sprite->color.w, 0.25f);
    EXPECT_EQ(sprite->textureFileName_, "DEMO_White.png");
    // The script reads state left by the earlier ones: four columns from SetFrames and the mirror
    // set before it. A failed assert would come back as error text.
    EXPECT_EQ(lua.Run("s:SetTint(1, 0, 0, 1); assert(s.Tint.R == 1 and s.FramesX == 4 and s.MirrorX)"), "");
}
