// Fonts: glyph metrics and textures of the bundled fonts, missing files, and characters without a glyph.
#include "Graphics/Font.h"

#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "support/GLTestContext.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using KestrinEngine::Font;
using KestrinEngine::Glyph;
using KestrinTest::ScopedWorkingDirectory;

namespace {

// Loads bundled fonts in a real GL context and checks the glyph table, the textures behind it and
// what is printed on the way. Font files are looked up relative to the working directory, so the
// fixture moves to the source root for the length of each test. Most tests go through
// LoadPrinting, which loads the font and hands back its messages; an empty string means that it
// loaded quietly. The last test leaves the loading to a resource manager.
class FontTest : public KestrinTest::GLTestContext {
protected:
    ScopedWorkingDirectory inSource_{ScopedWorkingDirectory::SourceRoot()};
};

// The sink lives only for this call, so messages printed before or after the load are not in the
// result.
std::string LoadPrinting(Font& font)
{
    KestrinEngine::ScopedMessageSink streams;
    font.Load();
    return streams.TakeOutput();
}

} // namespace

TEST_F(FontTest, RasterisesTheFirst128CharactersAt128Pixels)
{
    Font font("CALIST.TTF", 0);
    EXPECT_EQ(LoadPrinting(font), "");
    ASSERT_TRUE(font.IsLoaded());
    ASSERT_EQ(font.GetGlyphs().size(), 128u);
    EXPECT_EQ(font.GetGlyphs().begin()->first, 0);
    // With 128 entries running from 0 to 127, no character code is left out.
    EXPECT_EQ(font.GetGlyphs().rbegin()->first, 127);

    // DejaVu Sans (CALIST.TTF) at 128 pixels: advances are whole pixels in 26.6 units.
    const Glyph& space = font.GetGlyph(' ');
    // A space has no bitmap but still moves the pen, by 41 * 64 = 2624 units of 1/64 pixel.
    EXPECT_EQ(space.size, glm::ivec2(0, 0));
    EXPECT_EQ(space.advance, 41u * 64u);

    const Glyph& capitalA = font.GetGlyph('A');
    EXPECT_EQ(capitalA.advance, 88u * 64u);
    EXPECT_EQ(capitalA.bearing.y, 93) << "capitals stand about 93 pixels above the baseline";
    EXPECT_NEAR(capitalA.size.x, 86, 2);
    EXPECT_NEAR(capitalA.size.y, 93, 1);

    const Glyph& g = font.GetGlyph('g');
    // bearing.y is the height of the glyph's top above the baseline, so size.y - bearing.y is the
    // part below it. For the A this is about 93 - 93 = 0.
    EXPECT_GT(g.size.y - g.bearing.y, 20) << "the descender of g reaches below the baseline";
    EXPECT_LT(g.bearing.y, capitalA.bearing.y);
}

TEST_F(FontTest, GlyphTexturesHoldTheCoverageBitmaps)
{
    Font font("CALIST.TTF", 0);
    LoadPrinting(font);
    const Glyph& glyph = font.GetGlyph('M');
    ASSERT_NE(glyph.texture, 0u);
    glBindTexture(GL_TEXTURE_2D, glyph.texture);
    GLint width = 0, height = 0, format = 0, wrap = 0, filter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(glm::ivec2(width, height), glyph.size);
    // Eight bits of red: one byte of coverage for each pixel.
    EXPECT_EQ(format, 8);
    EXPECT_EQ(wrap, GL_CLAMP_TO_BORDER);
    EXPECT_EQ(filter, GL_NEAREST);
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
    // By default GL pads each row it writes to a multiple of 4 bytes. A width of 90 would then
    // take 92 bytes a row and run past the end of this tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const auto full = std::count(coverage.begin(), coverage.end(), static_cast<unsigned char>(255));
    // The two limits rule out an empty texture and a solid block.
    EXPECT_GT(full, static_cast<long>(coverage.size() / 10)) << "an M covers much of its box";
    EXPECT_LT(full, static_cast<long>(coverage.size()));
}

TEST_F(FontTest, MonospacedFontAdvancesEveryCharacterAlike)
{
    Font font("SourceCodePro.ttf", 0);
    EXPECT_EQ(LoadPrinting(font), "");
    ASSERT_TRUE(font.IsLoaded());
    // Runs from the space (32) to the tilde (126), leaving out the control character 127.
    for (char c = ' '; c < 127; ++c)
        EXPECT_EQ(font.GetGlyph(c).advance, 77u * 64u) << c;
}

TEST_F(FontTest, MissingOrEscapingFontReportsAndStaysUnloaded)
{
    // A missing file, a path that climbs out to another folder and an absolute path all fail with
    // the same message and leave no glyphs behind.
    for (const char* name :
         {"NoSuchFont.ttf", "../Textures/DP_cloud_02.png", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        Font font(name, 0);
        EXPECT_EQ(LoadPrinting(font), "ERROR::FREETYPE: Failed to load font\n") << name;
        EXPECT_FALSE(font.IsLoaded()) << name;
        EXPECT_TRUE(font.GetGlyphs().empty()) << name;
    }
}

TEST_F(FontTest, CharactersWithoutAGlyphGetAnEmptyOne)
{
    Font font("CALIST.TTF", 0);
    LoadPrinting(font);
    // 200 lies outside the 128 loaded codes, and becomes -56 where char is signed.
    const Glyph& missing = font.GetGlyph(static_cast<char>(200));
    EXPECT_EQ(missing.texture, 0u);
    EXPECT_EQ(missing.size, glm::ivec2(0));
    EXPECT_EQ(missing.bearing, glm::ivec2(0));
    EXPECT_EQ(missing.advance, 0u);
    // The lookup itself added the empty glyph, taking the table from 128 to 129 entries, so
    // GetGlyph can change the font.
    EXPECT_EQ(font.GetGlyphs().size(), 129u);
}

TEST_F(FontTest, LoadsFromTheResourceManagersQueue)
{
    KestrinEngine::ResourceManager resources(1);
    Font* font = resources.GetResource<Font>(0, "SourceCodePro.ttf");
    ASSERT_NE(font, nullptr);
    // The request only queues the font; the caller gets a pointer that is not ready until
    // LoadQueued has run.
    EXPECT_FALSE(font->IsLoaded());
    resources.LoadQueued();
    EXPECT_TRUE(font->IsLoaded());
    // A second request for the same name returns the same object.
    EXPECT_EQ(resources.GetResource<Font>(0, "SourceCodePro.ttf"), font);
}
