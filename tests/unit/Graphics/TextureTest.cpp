// Textures: deferred upload, the loading and error stand-ins read back from the framebuffer, reloads, and
// decoding on the resource manager's workers.
#include "Graphics/Texture.h"

#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "support/GLTestContext.h"
#include "support/LuaTestState.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <vector>

using KestrinEngine::Texture;
using KestrinEngine::Graphics::Shader;
using KestrinTest::Pixel;
using KestrinTest::ScopedWorkingDirectory;

namespace {

const Pixel Magenta(255, 0, 255, 255); // DP_cloud_02.png, the error texture
const Pixel Cyan(0, 255, 255, 255); // DP_cloud_07.png, the loading texture
const Pixel Black(0, 0, 0, 255);

class TextureTest : public KestrinTest::GLTestContext {
protected:
    void SetUp() override
    {
        KestrinTest::GLTestContext::SetUp();
        {
            // The source tree is current just for this block. The sink is declared after the two
            // texture loads, so the check for silence covers the shader alone.
            ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
            errorTexture_.Load();
            loadingTexture_.Load();
            KestrinEngine::ScopedMessageSink streams;
            shader_.Load();
            ASSERT_EQ(streams.TakeOutput(), "");
        }
        // A fatal failure up to here skips the test body but still runs TearDown, which copes with
        // inFolder_ being null.
        ASSERT_TRUE(errorTexture_.IsLoaded() && loadingTexture_.IsLoaded());
        Texture::SetFallbacks(&errorTexture_, &loadingTexture_);
        std::filesystem::create_directories(folder_.Path() / "Resources/Textures");
        // Held by a member, not a local, so that the directory stays current after SetUp returns.
        inFolder_ = std::make_unique<ScopedWorkingDirectory>(folder_.Path());
    }

    void TearDown() override
    {
        // Leaves the temporary folder while it still exists. The fallbacks are pointers to members
        // of this fixture and would dangle once it is destroyed, so they are cleared here.
        inFolder_.reset();
        Texture::SetFallbacks(nullptr, nullptr);
        glUseProgram(0);
    }

    // Writes a solid-colour image of `channels` channels below the temporary Resources/Textures/.
    void WriteImage(const std::string& name, Pixel colour, int channels = 4, int size = 8)
    {
        // With three channels the colour's alpha is dropped. The default image is 8 * 8 * 4 = 256
        // bytes.
        std::vector<unsigned char> pixels;
        for (int i = 0; i < size * size; ++i)
            for (int c = 0; c < channels; ++c)
                pixels.push_back(colour[c]);
        const auto path = folder_.Path() / "Resources/Textures" / name;
        std::filesystem::create_directories(path.parent_path());
        // The stride is the bytes of one row, 8 * 4 = 32 by default, as the rows are packed. stb
        // returns 0 on failure; the assertion then leaves this helper, not the calling test.
        ASSERT_NE(stbi_write_png(path.c_str(), size, size, channels, pixels.data(), size * channels), 0);
    }

    // Draws the unit quad with `texture` through "minimal" into a fresh target and reads its centre.
    Pixel DrawCentre(Texture& texture)
    {
        // A new target for each draw keeps an earlier draw's colour from being read by mistake.
        KestrinTest::OffscreenTarget target(32, 32);
        target.Clear();
        // Blending and depth testing would let something besides the texture decide the pixel. The
        // identity transforms, whole frame and white tint below serve the same end: the texel's
        // colour should arrive unchanged.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        shader_.Use();
        shader_.SetUniform("object_to_world_transform", glm::mat4(1.0f));
        shader_.SetUniform("world_to_screen_transform", glm::mat4(1.0f));
        shader_.SetUniform("texOffset", glm::vec2(0.0f));
        shader_.SetUniform("frameSize", glm::vec2(1.0f));
        shader_.SetUniform("mirrorX", 0);
        shader_.SetUniform4f("tint", glm::vec4(1.0f));
        // The first Bind after a Load uploads the pixels and frees them, so a test that inspects
        // GetPixels must do it before drawing.
        texture.Bind();
        KestrinEngine::GetQuadMesh(1, 1)->Draw();
        return target.ReadPixel(16, 16);
    }

    // Members are destroyed in reverse order, so the folder outlives inFolder_, which works inside
    // it.
    KestrinTest::TemporaryFolder folder_;
    std::unique_ptr<ScopedWorkingDirectory> inFolder_;
    Texture errorTexture_{"DP_cloud_02.png", 0};
    Texture loadingTexture_{"DP_cloud_07.png", 0};
    Shader shader_{"minimal", 0};
};

} // namespace

// A texture that fails draws as the error texture and says why, once for its file: reloading it, or another
// texture of the same file, adds no line.
TEST_F(TextureTest, FailedTextureDrawsAsTheErrorTextureAndSaysWhyOnce)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // texture reads it.
    std::ofstream(folder_.Path() / "Resources/Textures/not an image.png") << "plain text";
    struct Case {
        const char* name;
        const char* message;
    };
    // The third case expects backslashes turned into slashes in the message. The fourth is refused
    // for its name, so its reason differs from that of a missing file.
    const Case cases[] = {
        {"no such file.png", "Texture Resources/Textures/no such file.png failed to load: No such file or directory"},
        {"not an image.png", "Texture Resources/Textures/not an image.png failed to load: unknown image type"},
        {"Sub\\folder\\absent.png",
         "Texture Resources/Textures/Sub/folder/absent.png failed to load: No such file or directory"},
        {"../outside.png",
         "Texture Resources/Textures/../outside.png failed to load: the name is not that of a file below "
         "Resources/Textures/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, int>> messages;
        // The sink holds a reference to this pass's messages, so it must be replaced before the
        // vector goes out of scope.
        KestrinEngine::SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
        Texture texture(c.name, 0);
        texture.Load();
        EXPECT_EQ(DrawCentre(texture), Magenta);
        EXPECT_EQ(DrawCentre(texture), Magenta);
        // Each case makes three failing loads and two draws but expects one message. As `again` is
        // a separate object, the record of what was reported can't belong to one texture.
        texture.Load();
        Texture again(c.name, 0);
        again.Load();
        KestrinEngine::SetMessageSink({});
        EXPECT_TRUE(texture.HasFailed());
        EXPECT_FALSE(texture.IsLoaded());
        // The path keeps the name as given, backslashes included:
        // Resources/Textures/Sub\folder\absent.png, where the message has slashes.
        EXPECT_EQ(texture.GetFilePath(), std::string("Resources/Textures/") + c.name);
        const std::vector<std::pair<std::string, int>> expected = {{c.message, KestrinEngine::Error}};
        EXPECT_EQ(messages, expected);
    }
}

TEST_F(TextureTest, NamesOutsideTheTextureFolderFailLikeMissingFiles)
{
    WriteImage("inside.png", Pixel(1, 2, 3, 255));
    // The first name leads back to a file that exists, so its failure shows that the name itself
    // is refused, not that the file is missing.
    for (const char* name : {"../Textures/inside.png", "/etc/hostname", "..\\..\\etc\\hostname", ""}) {
        Texture texture(name, 0);
        texture.Load();
        EXPECT_TRUE(texture.HasFailed()) << name;
        EXPECT_EQ(DrawCentre(texture), Magenta) << name;
    }
}

TEST_F(TextureTest, BackslashNamesFindSubfolders)
{
    WriteImage("UI_Elements/cursor.png", Pixel(200, 100, 0, 255));
    // On POSIX systems a backslash is an ordinary character in a file name, so without conversion
    // this would look for one oddly named file and fail.
    Texture texture("UI_Elements\\cursor.png", 0);
    texture.Load();
    EXPECT_EQ(DrawCentre(texture), Pixel(200, 100, 0, 255));
}

TEST_F(TextureTest, TextureStillDecodingDrawsAsTheLoadingTextureThenAsItself)
{
    WriteImage("green.png", Pixel(10, 200, 30, 255));
    Texture texture("green.png", 0);
    // The file is there but Load hasn't run: the texture is neither loaded nor failed, and that
    // state selects the loading picture.
    EXPECT_EQ(DrawCentre(texture), Cyan);
    texture.Load();
    EXPECT_EQ(DrawCentre(texture), Pixel(10, 200, 30, 255));
}

TEST_F(TextureTest, BindingUploadsOnceAndFreesThePixels)
{
    WriteImage("green.png", Pixel(10, 200, 30, 255));
    Texture texture("green.png", 0);
    texture.Load();
    // Load leaves the pixels in memory and creates no GL texture. That lets it run on a thread
    // without a GL context; the upload waits for Bind.
    EXPECT_TRUE(texture.NeedsUpload());
    EXPECT_NE(texture.GetPixels(), nullptr);
    EXPECT_EQ(texture.GetTextureId(), 0u);

    texture.Bind();
    const GLuint uploaded = texture.GetTextureId();
    EXPECT_NE(uploaded, 0u);
    EXPECT_FALSE(texture.NeedsUpload());
    EXPECT_EQ(texture.GetPixels(), nullptr);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), uploaded);

    // With nothing new to upload, a second Bind must reuse the GL texture instead of creating
    // another.
    texture.Bind();
    EXPECT_EQ(texture.GetTextureId(), uploaded);
}

TEST_F(TextureTest, ReloadUploadsIntoANewTextureAndFreesTheOldOne)
{
    WriteImage("swap.png", Pixel(10, 200, 30, 255));
    Texture texture("swap.png", 0);
    texture.Load();
    EXPECT_EQ(DrawCentre(texture), Pixel(10, 200, 30, 255));
    const GLuint first = texture.GetTextureId();

    WriteImage("swap.png", Pixel(250, 250, 10, 255));
    texture.Load();
    EXPECT_EQ(DrawCentre(texture), Pixel(250, 250, 10, 255));
    EXPECT_NE(texture.GetTextureId(), 0u);
    // GL may hand out a deleted name again, so equal ids are accepted. The check fails only if the
    // old name is still a texture and the new id differs, which would be a leak.
    EXPECT_FALSE(glIsTexture(first) && first != texture.GetTextureId()) << "the old GL texture is deleted";
}

TEST_F(TextureTest, ReloadOfAVanishedFileKeepsTheOldImage)
{
    WriteImage("gone.png", Pixel(10, 200, 30, 255));
    Texture texture("gone.png", 0);
    texture.Load();
    EXPECT_EQ(DrawCentre(texture), Pixel(10, 200, 30, 255));
    std::filesystem::remove(folder_.Path() / "Resources/Textures/gone.png");
    texture.Load();
    // Loaded and failed are not opposites: after a failed reload both hold, and the picture kept
    // from the earlier load wins over the error texture.
    EXPECT_TRUE(texture.IsLoaded());
    EXPECT_TRUE(texture.HasFailed());
    EXPECT_EQ(DrawCentre(texture), Pixel(10, 200, 30, 255));
}

TEST_F(TextureTest, ThreeChannelImagesBecomeOpaqueRgba)
{
    // The alpha of 0 never reaches the file, so the 255 expected below must come from the
    // decoding.
    WriteImage("rgb.png", Pixel(90, 60, 30, 0), 3, 4);
    Texture texture("rgb.png", 0);
    texture.Load();
    // GetChannels tells what the file had, while GetPixels holds four bytes a pixel: here 4 * 4 *
    // 4 = 64 bytes, not the 48 that three channels would suggest.
    EXPECT_EQ(texture.GetChannels(), 3);
    EXPECT_EQ(texture.GetWidth(), 4);
    EXPECT_EQ(texture.GetHeight(), 4);
    ASSERT_NE(texture.GetPixels(), nullptr);
    EXPECT_EQ(Pixel(texture.GetPixels()[0], texture.GetPixels()[1], texture.GetPixels()[2], texture.GetPixels()[3]),
              Pixel(90, 60, 30, 255));
    EXPECT_EQ(DrawCentre(texture), Pixel(90, 60, 30, 255));
}

TEST_F(TextureTest, UndecodableFileFails)
{
    folder_.Write("Resources/Textures/broken.png", "this is not an image");
    Texture texture("broken.png", 0);
    texture.Load();
    EXPECT_TRUE(texture.HasFailed());
    EXPECT_EQ(DrawCentre(texture), Magenta);
}

// Pictures as they come damaged or from other tools: each damaged one draws as the error texture and says why,
// naming its file (the decoder alone takes a PNG whose header or pixel chunk fails its checksum for a picture);
// each sound one loads as itself.
TEST_F(TextureTest, DamagedPicturesAreRefusedWithTheirReasonAndSoundOnesLoad)
{
    WriteImage("good.png", Pixel(40, 160, 90, 255), 4, 16);
    std::string good;
    {
        std::ifstream in(folder_.Path() / "Resources/Textures/good.png", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A PNG chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the length
    // starts 4 bytes before the type's name.
    const std::size_t idat = good.find("IDAT") - 4; // the chunk's length field
    const std::size_t iend = good.find("IEND") - 4;
    ASSERT_NE(good.find("IDAT"), std::string::npos);
    // Pins the layout the fixed offsets rely on: an 8-byte signature, the IHDR length at 8, its
    // type at 12, 13 data bytes from 16 and its checksum at 29.
    ASSERT_EQ(good.find("IHDR"), 12u);
    // Flips one bit in a copy, leaving `good` and all chunk lengths as they were. A CRC detects
    // any single-bit change.
    const auto flipped = [&](std::size_t at) {
        std::string copy = good;
        copy[at] = static_cast<char>(copy[at] ^ 0x01);
        return copy;
    };
    std::string longChunk = good;
    // Lengths are big-endian, so these bytes read as 4294967280, above the format's limit of
    // 2147483647. The literal has no zero byte, so all four are copied.
    longChunk.replace(idat, 4, "\xff\xff\xff\xf0");
    std::string noise;
    // A fixed pattern keeps the test repeatable: 11, 84, 157, 230, 47, 120, 193, 10 and so on.
    // Placed after a signature, bytes five to eight stand where the chunk type belongs, and they
    // are not all letters.
    for (int i = 0; i < 300; ++i)
        noise.push_back(static_cast<char>((i * 73 + 11) % 256));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason; // null: the picture loads
    };
    // The offsets pick the part that is hit: iend - 1 is the last byte of the IDAT checksum, idat
    // + 10 the third byte of its data. Cutting at iend stops cleanly between chunks, while iend +
    // 3 leaves 3 of the 8 header bytes.
    const Case cases[] = {
        {"sound.png", good, nullptr},
        {"header checksum.png", flipped(29), "its IHDR chunk fails its checksum"},
        {"pixel checksum.png", flipped(iend - 1), "its IDAT chunk fails its checksum"},
        {"pixel data.png", flipped(idat + 10), "its IDAT chunk fails its checksum"},
        {"cut in half.png", good.substr(0, idat + (iend - idat) / 2), "the file ends inside its IDAT chunk"},
        {"no end.png", good.substr(0, iend), "the file ends before its IEND chunk"},
        {"cut header.png", good.substr(0, iend + 3), "the file ends inside a chunk header"},
        {"long chunk.png", longChunk, "its IDAT chunk gives a length of 4294967280 bytes, more than a PNG chunk may hold"},
        {"signature only.png", good.substr(0, 8) + noise, "the chunk at byte 8 has no valid type"},
        {"empty.png", "", "the file is empty"},
        {"one byte.png", good.substr(0, 1), "unknown image type"},
        {"noise.png", noise, "unknown image type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.Write(std::string("Resources/Textures/") + c.name, c.bytes);
        std::vector<std::pair<std::string, int>> messages;
        KestrinEngine::SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
        Texture texture(c.name, 0);
        texture.Load();
        // Restored before any drawing, so the messages compared are those of Load alone.
        KestrinEngine::SetMessageSink({});
        if (c.reason == nullptr) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(DrawCentre(texture), Pixel(40, 160, 90, 255));
            continue;
        }
        EXPECT_TRUE(texture.HasFailed());
        EXPECT_EQ(DrawCentre(texture), Magenta);
        const std::vector<std::pair<std::string, int>> expected = {
            {std::string("Texture Resources/Textures/") + c.name + " failed to load: " + c.reason, KestrinEngine::Error}};
        EXPECT_EQ(messages, expected);
    }
    // The bundled pictures, written by another tool than the test's, load as they are.
    {
        // The bundled files are looked up from the source root; the temporary folder is current
        // again when the block ends.
        ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
        for (const char* name : {"UI_Menu.png", "GHZ_Player.png", "UI_Elements/UI_cursor_02.png"}) {
            Texture texture(name, 0);
            texture.Load();
            EXPECT_TRUE(texture.IsLoaded()) << name;
        }
    }
}

TEST_F(TextureTest, WithoutAReachableStandInBindingBindsNothingAndReturns)
{
    Texture brokenError("missing error.png", 0);
    brokenError.Load();
    Texture neverLoaded("never loaded.png", 0);
    Texture::SetFallbacks(&brokenError, &neverLoaded);

    Texture failed("missing.png", 0);
    failed.Load();
    Texture pending("pending.png", 0);
    for (Texture* texture : {&failed, &pending, &brokenError, &neverLoaded}) {
        texture->Bind();
        // Starts at -1, which is no GL name, so a query that writes nothing can't pass for 0.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0) << texture->GetName();
    }
    Texture::SetFallbacks(nullptr, nullptr);
    pending.Bind();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(TextureTest, BuiltTexturesLoadAtOnce)
{
    WriteImage("built.png", Pixel(40, 80, 120, 255));
    Texture* built = Texture::BuildTexture("built.png");
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->IsLoaded());
    EXPECT_EQ(DrawCentre(*built), Pixel(40, 80, 120, 255));
    // The result is dereferenced unchecked: a missing file must give a failed texture, not null.
    EXPECT_EQ(DrawCentre(*Texture::BuildTexture("not there.png")), Magenta);
    EXPECT_EQ(DrawCentre(*Texture::BuildTexture("")), Magenta);
}

// Scripts build a texture of their own through the Lua class Texture and read its file again with Load.
TEST_F(TextureTest, ScriptsBuildAndReloadTexturesThroughTheTextureClass)
{
    KestrinTest::LuaTestState lua;
    Texture::BindLua(lua.State());
    WriteImage("scripted.png", Pixel(200, 40, 10, 255));
    // Run returns the error text, so an empty string means that the script succeeded.
    ASSERT_EQ(lua.Run("built = KestrinEngine.Texture.BuildTexture('scripted.png')"), "");
    lua_getglobal(lua.State(), "built");
    Texture* built = KestrinEngine::Lua::Stack<Texture*>::Get(lua.State(), -1);
    // Popping removes just the stack's copy; the global `built` still refers to the texture for
    // the scripts below.
    lua_pop(lua.State(), 1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), "scripted.png");
    EXPECT_TRUE(built->IsLoaded());
    EXPECT_EQ(DrawCentre(*built), Pixel(200, 40, 10, 255));

    // Load reads the file anew; the next bind uploads it into a new GL texture.
    const GLuint first = built->GetTextureId();
    WriteImage("scripted.png", Pixel(10, 40, 200, 255));
    EXPECT_EQ(lua.Run("built:Load()"), "");
    EXPECT_EQ(DrawCentre(*built), Pixel(10, 40, 200, 255));
    EXPECT_NE(built->GetTextureId(), first);

    // A missing file is no error for a script and gives a non-nil texture. Leaving out the name,
    // or calling Load with a dot and so without its object, does raise one.
    EXPECT_EQ(lua.Run("assert(KestrinEngine.Texture.BuildTexture('absent.png') ~= nil)"), "");
    EXPECT_NE(lua.Run("KestrinEngine.Texture.BuildTexture()"), "");
    EXPECT_NE(lua.Run("built.Load()"), "") << "Load is a method";
}

TEST_F(TextureTest, ManagedTexturesDecodeOnTheLoaderWorkers)
{
    WriteImage("managed.png", Pixel(120, 30, 200, 255));
    KestrinEngine::ResourceManager resources(4);
    Texture* texture = resources.GetTexture("managed.png");
    Texture* missing = resources.GetTexture("absent.png");
    ASSERT_NE(texture, nullptr);
    // GetTexture returns at once with a texture that is still pending, and decoding waits for
    // Start.
    EXPECT_EQ(DrawCentre(*texture), Cyan) << "the loader has not started";
    resources.GetLoader().Start();
    // The workers only decode. The upload happens in DrawCentre on this thread, once waiting has
    // made the results ready.
    resources.GetLoader().WaitForCompletion();
    EXPECT_TRUE(texture->IsLoaded());
    EXPECT_EQ(DrawCentre(*texture), Pixel(120, 30, 200, 255));
    EXPECT_EQ(DrawCentre(*missing), Magenta);
}

// A plain test without the GL fixture: it loads and reads decoded pixels but never binds, so it
// needs no context.
TEST(DefaultTextures, AllLoadAndDifferAtTheirCentre)
{
    ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
    std::vector<Pixel> centres;
    for (const char* name :
         {"DP_cloud_02.png", "DP_cloud_07.png", "MISC_DEFAULT.png", "shadow.png", "CP_RockWall_01.png",
          "CP_RockWall_02.png", "CP_RockWall_03.png", "spiral_cloud_01.png", "UI_Elements\\UI_cursor_02.png"}) {
        Texture texture(name, 0);
        texture.Load();
        ASSERT_TRUE(texture.IsLoaded()) << name;
        // Skips half the rows, then half a row, at four bytes a pixel whatever the file's
        // channels: for a 64 by 64 picture, (32 * 64 + 32) * 4 = 8320.
        const unsigned char* centre =
            texture.GetPixels() + ((texture.GetHeight() / 2) * texture.GetWidth() + texture.GetWidth() / 2) * 4;
        const Pixel pixel(centre[0], centre[1], centre[2], centre[3]);
        EXPECT_EQ(pixel.a, 255) << name << " is opaque at its centre";
        // Compares with the centres gathered so far, which covers each of the 36 pairs among the
        // nine pictures once.
        for (const Pixel& other : centres)
            EXPECT_FALSE(KestrinTest::PixelNear(pixel, other, 20)) << name;
        centres.push_back(pixel);
    }
}
