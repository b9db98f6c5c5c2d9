// The bloom's look: a scene of bright quads (over a dim background, one of them at the window's edge) drawn
// with bloom at each quality through the bundled blur matches, within a small tolerance, the same scene drawn
// through the blur the game had before its taps were taken in filtered pairs (kept in tests/data).
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Shader.h"
#include "Graphics/Sprite.h"

#include "support/RenderScene.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using namespace KestrinEngine;

namespace {

const std::filesystem::path ReferenceBlur = KESTRIN_TEST_DATA_DIR "/BloomReference/BlurPostProcess.frag";
const char* const BlurStage = "Resources/Shaders/fragment/BlurPostProcess.frag";

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// How far one picture is from another: the largest difference of one channel and the mean over all channels.
struct PictureDifference {
    int largest = 0;
    double mean = 0.0;
    int x = 0;
    int y = 0;
};

PictureDifference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width)
{
    PictureDifference difference;
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i % 4 == 3)
            continue; // the window's alpha is not shown
        const int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        sum += d;
        ++count;
        if (d > difference.largest) {
            difference.largest = d;
            difference.x = static_cast<int>(i / 4) % width;
            difference.y = static_cast<int>(i / 4) / width;
        }
    }
    difference.mean = count > 0 ? sum / count : 0.0;
    return difference;
}

class BloomPictureTest : public KestrinTest::RenderScene {
protected:
    // The bundled resources, but with a shader folder of its own, whose blur stage the test can replace.
    std::filesystem::path ResourceRoot() const override
    {
        FlatTextureResources(folder_.Path(), {{"Flat.bmp", {255, 255, 255}}});
        const std::filesystem::path shaders = folder_ / "Resources/Shaders";
        std::filesystem::remove(shaders);
        std::filesystem::copy(KestrinTest::ScopedWorkingDirectory::SourceRoot() / "Resources/Shaders", shaders,
                              std::filesystem::copy_options::recursive);
        return folder_.Path();
    }

    void SetUp() override
    {
        RenderScene::SetUp();
        savedFactor_ = BloomQualityFactor.load();
        savedSwitch_ = BloomSwitch.load();
        camera_->SetPostFXShader("BloomPostProcess");
        camera_->SetUseBloom(true);
        camera_->Exposure = 1.5f;
        AddQuad({0, 0, 1}, {20, 20}, {0.25f, 0.3f, 0.35f, 1}); // the dim background
        AddQuad({-3, 2, 5}, {3, 2}, {4, 4, 4, 1}); // white, far brighter than white
        AddQuad({3.5f, -1, 6}, {1.5f, 4}, {3, 1.5f, 0.4f, 1}); // orange
        AddQuad({0.5f, -5, 7}, {0.3f, 0.3f}, {1.2f, 2.5f, 6, 1}); // a small blue spark
        AddQuad({-9.7f, -6, 8}, {1, 1.5f}, {5, 5, 2, 1}); // at the window's left edge
        LoadAll();
        WakeAll();
    }

    void TearDown() override
    {
        BloomQualityFactor = savedFactor_;
        BloomSwitch = savedSwitch_;
        RenderScene::TearDown();
    }

    void AddQuad(const glm::vec3& position, const glm::vec2& scale, const glm::vec4& tint)
    {
        Sprite* sprite = AddObject("Quad", position, scale)->AddComponent<Sprite>();
        sprite->SetTexture("Flat.bmp");
        sprite->SetTint(tint.r, tint.g, tint.b, tint.a);
    }

    // Replaces the blur's fragment stage and relinks the blur shader.
    void UseBlurStage(const std::string& source)
    {
        folder_.Write(BlurStage, source);
        resources_->GetShader("BlurPostProcess")->Load();
    }

    std::vector<std::uint8_t> Picture()
    {
        ClearDefaultFramebuffer();
        Render();
        glFinish();
        return ReadPixels(0, 0, WindowWidth, WindowHeight);
    }

    KestrinTest::TemporaryFolder folder_;
    float savedFactor_ = 1.0f;
    bool savedSwitch_ = true;
};

TEST_F(BloomPictureTest, EveryQualityLooksAsTheNineTapBlurDid)
{
    const std::string bundled = ReadAll(folder_ / BlurStage);
    const std::string reference = ReadAll(ReferenceBlur);
    ASSERT_FALSE(reference.empty()) << ReferenceBlur;
    BloomSwitch = false;
    const std::vector<std::uint8_t> withoutBloom = Picture();
    BloomSwitch = true;
    for (const float factor : {0.5f, 0.75f, 1.0f}) {
        BloomQualityFactor = factor;
        UseBlurStage(reference);
        const std::vector<std::uint8_t> before = Picture();
        UseBlurStage(bundled);
        const std::vector<std::uint8_t> now = Picture();
        // The comparison means something only where the bloom shows.
        ASSERT_GT(Compare(before, withoutBloom, WindowWidth).largest, 40) << "quality " << factor;
        const PictureDifference difference = Compare(now, before, WindowWidth);
        EXPECT_LE(difference.largest, 3) << "quality " << factor << ", at pixel (" << difference.x << ", "
                                         << difference.y << ")";
        EXPECT_LE(difference.mean, 0.25) << "quality " << factor;
    }
}

} // namespace
