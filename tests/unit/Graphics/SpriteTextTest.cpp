// World text on screen: the lit band, centring by the previous width, fonts that are still loading, bytes
// without glyphs, the model matrix, copies and the Lua class.
#include "Graphics/SpriteText.h"
#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Font.h"

#include "support/LuaTestState.h"
#include "support/RenderScene.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::Pixel;

namespace {

// Draws text into a scene and measures it by counting lit pixels along single window rows. Heights
// are worked out in glyph pixels, turned into world units by UnitsPerGlyphPixel and into a window
// row by RowOf, then LitInRow scans that row. Waking lets the text draw and loading supplies its
// font, so a test needs both before it can expect lit pixels. Other tests check the matrix, copies
// and Lua access without rendering.
class SpriteTextTest : public KestrinTest::RenderScene {
protected:
    // 128 glyph pixels (the font's height) make one unit of scale, less the drawer's 0.9: glyph pixels become
    // 0.036 world units, a capital about 3.3 units (42 window pixels) high.
    static constexpr float ScaleY = 5.12f;
    static constexpr float UnitsPerGlyphPixel = 0.9f * ScaleY / 128.0f;

    // The default position is left of the centre because text runs to the right from its object.
    // Only the y scale sets the glyph size, so the x scale of 1 has no effect on it.
    SpriteText* AddText(const std::string& text, const glm::vec3& position = glm::vec3(-8, 0, 10))
    {
        GameObject* object = AddObject("Text", position, glm::vec2(1, ScaleY));
        SpriteText* sprite = object->AddComponent<SpriteText>();
        sprite->Text = text;
        return sprite;
    }

    // The channel sum must exceed 180, an average above 60, so faint edge pixels do not count:
    // (100, 60, 20) is not lit.
    static bool Lit(const Pixel& p) { return p.r + p.g + p.b > 3 * 60; }

    // Lit pixels in the window row of world height y, and the leftmost lit column (or -1).
    static int LitInRow(int row, int* leftmost = nullptr)
    {
        int count = 0;
        if (leftmost)
            *leftmost = -1;
        for (int x = 0; x < WindowWidth; ++x) {
            if (Lit(ReadPixel(x, row))) {
                // The scan runs from left to right, so the first lit column is kept; -1 doubles as
                // "none found yet".
                if (leftmost && *leftmost < 0)
                    *leftmost = x;
                ++count;
            }
        }
        return count;
    }

    // World height 0 maps to WindowHeight / 2 and the bottom of the view to row 0. The top edge
    // itself maps to WindowHeight, one past the last row, so pass only heights below it.
    static int RowOf(float worldY)
    {
        return static_cast<int>((worldY + ViewHalfExtent) / (2 * ViewHalfExtent) * WindowHeight);
    }
};

} // namespace

TEST_F(SpriteTextTest, NewTextDrawsDefaultTextOnceItsFontHasLoaded)
{
    SpriteText* text = AddText("DEFAULT TEXT");
    EXPECT_EQ(text->GetFont()->GetName(), "CALIST.TTF");
    EXPECT_EQ(text->fontFace_, "CALIST.TTF");
    EXPECT_EQ(text->Color, glm::vec4(1));
    // Woken before loading, against the usual order, so that the first frame meets a font that is
    // not ready.
    WakeAll();
    Render(0.5);
    EXPECT_EQ(LitInRow(RowOf(0.0f)), 0) << "the font has not loaded: nothing is drawn";
    EXPECT_FLOAT_EQ(text->GetTime(), 0.5f) << "but the time advances";
    LoadAll();
    Render(0.5);
    // Height 0 is 1.44 units above the baseline, inside capitals about 3.3 units high, so the row
    // crosses their strokes.
    EXPECT_GT(LitInRow(RowOf(0.0f)), 10);
}

TEST_F(SpriteTextTest, TextLightsTheBandAboveItsBaseline)
{
    AddText("HHHH");
    LoadAll();
    WakeAll();
    Render();
    // The baseline lies 40 glyph pixels below the object: y = -40 x 0.036 = -1.44.
    const float baseline = -40 * UnitsPerGlyphPixel;
    // With the baseline at -1.44 the rows lie at -0.44 and 1.06, both inside the capitals; the
    // dark rows below lie at -1.94 and 3.56. H has no descender, so nothing reaches under the
    // baseline.
    EXPECT_GT(LitInRow(RowOf(baseline + 1.0f)), 10) << "inside the capitals";
    EXPECT_GT(LitInRow(RowOf(baseline + 2.5f)), 10);
    EXPECT_EQ(LitInRow(RowOf(baseline - 0.5f)), 0) << "below the baseline";
    EXPECT_EQ(LitInRow(RowOf(baseline + 5.0f)), 0) << "above the capitals";
}

TEST_F(SpriteTextTest, CentringUsesThePreviousDrawsWidth)
{
    SpriteText* text = AddText("HHHH", glm::vec3(0, 0, 10));
    text->centerAlignment_ = true;
    LoadAll();
    WakeAll();
    const int row = RowOf(-40 * UnitsPerGlyphPixel + 1.0f);
    const int centreColumn = WindowWidth / 2;
    Render();
    int firstLeft = -1;
    LitInRow(row, &firstLeft);
    // No width has been measured before the first draw, so nothing is shifted; one column is
    // allowed for rounding.
    EXPECT_GE(firstLeft, centreColumn - 1) << "the first draw starts at the object";
    const float width = text->GetLastWidth();
    EXPECT_GT(width, 0.0f);
    Render();
    int secondLeft = -1;
    LitInRow(row, &secondLeft);
    // Half the width goes from glyph pixels to world units, then to a share of the view, then to
    // columns. A width of 100 would give 50 x 0.036 = 1.8 units.
    const float halfWidthPixels = width * 0.5f * UnitsPerGlyphPixel / (2 * ViewHalfExtent) * WindowWidth;
    // Any gap before the first stroke is the same in both frames and cancels out of the
    // difference.
    EXPECT_NEAR(firstLeft - secondLeft, halfWidthPixels, 1.5f) << "the second starts half its width to the left";
    EXPECT_FLOAT_EQ(text->GetLastWidth(), width);
}

TEST_F(SpriteTextTest, EmptyTextAndBytesWithoutGlyphsDoNotMoveThePen)
{
    SpriteText* text = AddText("HH");
    LoadAll();
    WakeAll();
    Render();
    // A width above zero must come first, or the zeros below could be a value that was never
    // written.
    EXPECT_GT(text->GetLastWidth(), 0.0f);
    text->Text = "";
    Render();
    EXPECT_EQ(text->GetLastWidth(), 0.0f);
    // Glyphs are keyed by char, and this byte is negative where char is signed. The cast gives the
    // lookup the same key as the text.
    const char high = static_cast<char>(0xC3);
    EXPECT_EQ(text->GetFont()->GetGlyphs().count(high), 0u);
    text->Text = std::string(3, high);
    Render();
    EXPECT_EQ(text->GetLastWidth(), 0.0f);
    // The draw itself adds the entry, since the count was 0 before it. The assertion must stop the
    // test here because at() throws on a missing key.
    ASSERT_EQ(text->GetFont()->GetGlyphs().count(high), 1u) << "an all-zero glyph was added";
    EXPECT_EQ(text->GetFont()->GetGlyphs().at(high).advance, 0u);
    EXPECT_EQ(LitInRow(RowOf(0.0f)), 0);
}

TEST_F(SpriteTextTest, ModelMatrixUsesOnlyTheYScale)
{
    SpriteText* text = AddText("x", glm::vec3(3, 4, 10));
    text->GetOwner()->GetComponent<Transform>()->SetScale(glm::vec2(5, 2));
    const glm::mat4 m = text->ModelMatrix();
    const glm::vec4 origin = m * glm::vec4(0, 0, 0, 1);
    const glm::vec4 pixel = m * glm::vec4(1, 1, 0, 1);
    EXPECT_NEAR(origin.x, 3.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 4.0f, 1e-5f);
    // The matrix scales by 0.9 x 2 = 1.8 on both axes; the x scale of 5 would have given 4.5. The
    // division by 128 is not part of it, as the text shader does that.
    EXPECT_NEAR(pixel.x - origin.x, 1.8f, 1e-5f);
    EXPECT_NEAR(pixel.y - origin.y, 1.8f, 1e-5f);
    // A quarter turn carries the local x axis onto world y, so the 1.8 appears in y while the
    // origin stays put.
    text->GetOwner()->GetComponent<Transform>()->SetRotation(glm::half_pi<float>());
    const glm::vec4 turned = text->ModelMatrix() * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(turned.x, 3.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 4.0f + 1.8f, 1e-5f);
}

TEST_F(SpriteTextTest, CopyTakesTextColourAndFontButNotTheCentring)
{
    SpriteText* source = AddText("copied");
    source->SetTint(1, 0, 0, 0.5f);
    source->SetFont("SourceCodePro.ttf");
    source->centerAlignment_ = true;
    // The target starts with its own text and the default font and tint, so each equality below
    // shows that a value was replaced.
    SpriteText* copy = AddText("mine");
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->Text, "copied");
    EXPECT_EQ(copy->Color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(copy->GetFont(), source->GetFont());
    EXPECT_EQ(copy->fontFace_, "SourceCodePro.ttf");
    EXPECT_EQ(copy->GetShader(), source->GetShader());
    EXPECT_FALSE(copy->centerAlignment_);
}

TEST_F(SpriteTextTest, DestroyedTextLeavesTheDrawListener)
{
    SpriteText* text = AddText("gone");
    // The font is never loaded here: subscribing depends on waking alone.
    WakeAll();
    auto* listener = space_->GetComponent<Events::EventListener<Events::Draw>>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->SubscriberCount(), 1u);
    text->GetOwner()->RemoveComponentById(TypeId<SpriteText>::id);
    EXPECT_EQ(listener->SubscriberCount(), 0u);
}

TEST_F(SpriteTextTest, LuaClass)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<SpriteText>();
    SpriteText* text = AddText("before");
    lua.SetGlobal("t", text);
    const char* code =
        "t.Text = 'after'; t.Centered = true; t:SetTint(0, 1, 0, 1); t:SetAlpha(0.5);"
        "assert(t:GetAlpha() == 0.5 and t.Text == 'after' and t.Centered); t:SetFont('SourceCodePro.ttf')";
    // The script checks its own reads; 0.5 is exact in binary, so == is reliable there. If it
    // fails, the values below mean nothing, hence ASSERT.
    ASSERT_EQ(lua.Run(code), "");
    EXPECT_EQ(text->Text, "after");
    EXPECT_TRUE(text->centerAlignment_);
    // SetAlpha replaces only the fourth component of the tint set before it.
    EXPECT_EQ(text->Color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(text->fontFace_, "SourceCodePro.ttf");
}
