// Sprites drawn in batches: runs keep the depth order across textures and other drawables, each sprite keeps
// its own cell, mirroring and tint inside a run, textures changed or sprites deleted during a frame show as
// they would drawn one by one, and a batched frame is pixel for pixel the frame drawn without batches.
#include "Graphics/SpriteBatch.h"
#include "Core/EventListener.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Core/TypeId.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

#include "support/RenderScene.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::Hue;
using KestrinTest::HueOf;

namespace {

// A drawable that draws nothing itself: it runs an action at its depth in the draw send.
class DrawStep : public Component {
public:
    explicit DrawStep(GameObject* owner) : Component(owner)
    {
        owner->GetSpace()->AddComponent<Events::EventListener<Events::Draw>>()->Connect<&DrawStep::Draw>(this);
    }
    ~DrawStep() override { Events::DisconnectFrom<Events::Draw>(owner_->GetSpace(), this); }

    void Draw(const Events::Draw*)
    {
        if (action)
            action();
    }
    std::function<void()> action;
};

class SpriteBatchTest : public KestrinTest::RenderScene {
protected:
    // Flat red, green and blue textures, the bundled sheet, and "alone": the sprite stages under a name that
    // has no batched stage, so its sprites draw one by one.
    std::filesystem::path ResourceRoot() const override
    {
        const std::filesystem::path root = FlatTextureResources(
            folder_.Path(), {{"Red.png", {255, 0, 0}}, {"Green.png", {0, 255, 0}}, {"Blue.png", {0, 0, 255}}});
        const std::filesystem::path source = KestrinTest::ScopedWorkingDirectory::SourceRoot() / "Resources";
        std::filesystem::remove(root / "Resources/Shaders");
        std::filesystem::copy(source / "Shaders", root / "Resources/Shaders", std::filesystem::copy_options::recursive);
        folder_.Write("Resources/Shaders/alone.shader", "vertex minimal\nfragment minimal\n");
        std::filesystem::copy_file(source / "Textures/DEMO_Sheet4.png", root / "Resources/Textures/DEMO_Sheet4.png");
        return root;
    }

    Sprite* AddSprite(const std::string& texture, const glm::vec3& position, const glm::vec2& size = glm::vec2(4, 4))
    {
        Sprite* sprite = AddObject(texture, position, size)->AddComponent<Sprite>();
        sprite->SetTexture(texture);
        return sprite;
    }

    void Ready()
    {
        LoadAll();
        WakeAll();
    }

    // Renders one frame and returns the instanced draws it made.
    std::uint64_t RenderCountingBatches()
    {
        const std::uint64_t before = SpriteBatch::DrawCount();
        Render();
        return SpriteBatch::DrawCount() - before;
    }

    std::vector<Hue> HuesAt(const std::vector<float>& xs)
    {
        std::vector<Hue> hues;
        for (float x : xs)
            hues.push_back(HueOf(PixelAt(x, 0)));
        return hues;
    }

    KestrinTest::TemporaryFolder folder_;
};

TEST_F(SpriteBatchTest, InterleavedTexturesKeepTheDepthOrder)
{
    // Red at depth 10 spans -7..-1, green at 11 spans -4..2, red again at 12 spans -1..5.
    AddSprite("Red.png", glm::vec3(-4, 0, 10), glm::vec2(6, 6));
    AddSprite("Green.png", glm::vec3(-1, 0, 11), glm::vec2(6, 6));
    AddSprite("Red.png", glm::vec3(2, 0, 12), glm::vec2(6, 6));
    Ready();
    EXPECT_EQ(RenderCountingBatches(), 3u) << "the two reds are not neighbours in depth: no shared run";
    EXPECT_EQ(HuesAt({-6, -2.5f, 0, 4}), (std::vector<Hue>{Hue::Red, Hue::Green, Hue::Red, Hue::Red}));
}

TEST_F(SpriteBatchTest, EachSpriteKeepsItsCellMirrorAndTintInsideOneRun)
{
    // Two columns: cell 0 is red | green, cell 1 is blue | yellow.
    struct Case {
        float x;
        int cell;
        bool mirror;
        glm::vec4 tint;
        Hue left, right;
    };
    const std::vector<Case> cases = {
        {-6.5f, 0, false, glm::vec4(1), Hue::Red, Hue::Green},
        {0.0f, 0, true, glm::vec4(1), Hue::Green, Hue::Red},
        {6.5f, 1, false, glm::vec4(1, 0, 1, 1), Hue::Blue, Hue::Red},
    };
    for (const Case& c : cases) {
        Sprite* sprite = AddSprite("DEMO_Sheet4.png", glm::vec3(c.x, 0, 10), glm::vec2(5, 5));
        sprite->SetFrames(2, 1);
        sprite->CurFrameX = c.cell;
        sprite->mirrorX = c.mirror;
        sprite->SetTintVector(c.tint);
    }
    Ready();
    EXPECT_EQ(RenderCountingBatches(), 1u);
    for (const Case& c : cases) {
        EXPECT_EQ(HueOf(PixelAt(c.x - 1.2f, 0)), c.left) << "sprite at " << c.x;
        EXPECT_EQ(HueOf(PixelAt(c.x + 1.2f, 0)), c.right) << "sprite at " << c.x;
    }
}

TEST_F(SpriteBatchTest, BatchedFrameEqualsTheFrameDrawnSpriteBySprite)
{
    // Overlapping, half-transparent, turned, mirrored sprites of all four cells: blending makes the order show.
    for (int i = 0; i < 12; ++i) {
        Sprite* sprite = AddSprite("DEMO_Sheet4.png", glm::vec3(-7.0f + 1.3f * i, 1.5f * (i % 3) - 1.5f, 10.0f + i),
                                   glm::vec2(5.0f + 0.25f * i, 4.0f));
        sprite->SetFrames(4, 1);
        sprite->CurFrameX = i % 4;
        sprite->mirrorX = i % 2 == 1;
        sprite->SetTint(1.0f, 0.5f + 0.04f * i, 1.0f - 0.05f * i, 0.4f + 0.05f * i);
        sprite->GetOwner()->GetComponent<Transform>()->SetRotation(0.2f * i);
    }
    Ready();
    EXPECT_EQ(RenderCountingBatches(), 1u);
    const std::vector<std::uint8_t> batched = ReadPixels(0, 0, WindowWidth, WindowHeight);

    const auto saved = Events::EventListener<Events::Draw>::gathering;
    Events::EventListener<Events::Draw>::gathering = {nullptr, nullptr, nullptr};
    const std::uint64_t draws = RenderCountingBatches();
    const std::vector<std::uint8_t> alone = ReadPixels(0, 0, WindowWidth, WindowHeight);
    Events::EventListener<Events::Draw>::gathering = saved;

    EXPECT_EQ(draws, 0u) << "without a gathering every sprite draws on its own";
    EXPECT_TRUE(batched == alone) << "the batched picture differs from the one drawn sprite by sprite";
}

TEST_F(SpriteBatchTest, SpritesDrawingAloneAndOtherDrawablesEndTheRun)
{
    // Red, then green with a shader of no batched stage, then red: the green one lies between.
    AddSprite("Red.png", glm::vec3(-4, 0, 10), glm::vec2(6, 6));
    AddSprite("Green.png", glm::vec3(-1, 0, 11), glm::vec2(6, 6))->SetShader("alone");
    AddSprite("Red.png", glm::vec3(2, 0, 12), glm::vec2(6, 6));
    // A drawable of another kind at depth 13 that paints the window's middle column blue.
    DrawStep step(AddObject("Painter", glm::vec3(0, 0, 13)));
    step.action = [&] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(WindowWidth / 2 - 2, 0, 4, WindowHeight);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    Sprite* last = AddSprite("Red.png", glm::vec3(0, 0, 14), glm::vec2(2, 2));
    Ready();
    EXPECT_NE(last->GetBatchedShader(), nullptr);
    EXPECT_EQ(RenderCountingBatches(), 3u);
    EXPECT_EQ(HuesAt({-6, -2.5f, 3}), (std::vector<Hue>{Hue::Red, Hue::Green, Hue::Red}));
    EXPECT_EQ(HueOf(PixelAt(0, 2)), Hue::Blue) << "the painter's column over the sprites before it";
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Red) << "the last sprite over the painter's column";
}

// A GL error that a drawable leaves unchecked is reported once, by the check the draw send runs after it,
// before the drawables after it draw.
TEST_F(SpriteBatchTest, AnErrorADrawableLeftIsReportedByTheDrawSend)
{
    AddSprite("Red.png", glm::vec3(-4, 0, 10));
    DrawStep step(AddObject("Careless", glm::vec3(0, 0, 11)));
    step.action = [] { glEnable(0xFFFF); };
    AddSprite("Red.png", glm::vec3(4, 0, 12));
    Ready();
    ScopedMessageSink streams;
    Render();
    EXPECT_THAT(streams.TakeOutput(), ::testing::MatchesRegex("INVALID_ENUM \\| DepthSortedListener\\.h \\([0-9]+\\)\n"));
    EXPECT_EQ(HuesAt({-4, 4}), (std::vector<Hue>{Hue::Red, Hue::Red})) << "the drawables after it still drew";
}

TEST_F(SpriteBatchTest, TextureChangesShowFromTheNextDrawOfTheSprite)
{
    Sprite* left = AddSprite("Red.png", glm::vec3(-5, 0, 10));
    Sprite* middle = AddSprite("Red.png", glm::vec3(0, 0, 11));
    Sprite* right = AddSprite("Red.png", glm::vec3(5, 0, 13));
    resources_->GetTexture("Green.png");
    Ready();
    EXPECT_EQ(RenderCountingBatches(), 1u);
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Red, Hue::Red, Hue::Red}));

    middle->SetTexture("Green.png");
    EXPECT_EQ(RenderCountingBatches(), 3u);
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Red, Hue::Green, Hue::Red}));

    // During the send, after the middle sprite has drawn and before the right one: the middle sprite shows
    // what it drew with, the right one its new texture.
    DrawStep step(AddObject("Switch", glm::vec3(0, 0, 12)));
    step.action = [&] {
        middle->SetTexture("Red.png");
        right->SetTexture("Green.png");
    };
    Render();
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Red, Hue::Green, Hue::Green}));
    step.action = nullptr;
    Render();
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Red, Hue::Red, Hue::Green}));
    EXPECT_EQ(left->GetTexture()->GetName(), "Red.png");
}

TEST_F(SpriteBatchTest, DeletedSpritesLeaveTheRun)
{
    Sprite* left = AddSprite("Red.png", glm::vec3(-5, 0, 10));
    Sprite* middle = AddSprite("Red.png", glm::vec3(0, 0, 11));
    Sprite* right = AddSprite("Red.png", glm::vec3(5, 0, 13));
    Ready();
    Render();
    middle->GetOwner()->RemoveComponentById(TypeId<Sprite>::id);
    EXPECT_EQ(RenderCountingBatches(), 1u);
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Red, Hue::Black, Hue::Red}));

    // Deleted during the send: the left sprite had drawn already and shows this frame; the right one had not.
    DrawStep step(AddObject("Remover", glm::vec3(0, 0, 12)));
    bool removed = false;
    step.action = [&] {
        if (removed)
            return;
        left->GetOwner()->RemoveComponentById(TypeId<Sprite>::id);
        right->GetOwner()->RemoveComponentById(TypeId<Sprite>::id);
        removed = true;
    };
    Render();
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Red, Hue::Black, Hue::Black}));
    Render();
    EXPECT_EQ(HuesAt({-5, 0, 5}), (std::vector<Hue>{Hue::Black, Hue::Black, Hue::Black}));
    EXPECT_EQ(SpriteBatch::PendingCount(), 0u);
}

TEST_F(SpriteBatchTest, OutsideADrawSendSpritesDrawAtOnce)
{
    Sprite* sprite = AddSprite("Red.png", glm::vec3(0, 0, 10));
    Ready();
    ClearDefaultFramebuffer();
    camera_->BeginFrame();
    const Events::Draw draw{camera_, 0.0, 1.0};
    EXPECT_FALSE(SpriteBatch::IsGathering());
    sprite->Draw(&draw);
    EXPECT_EQ(SpriteBatch::PendingCount(), 0u);
    camera_->PostProcess();
    EXPECT_EQ(HueOf(PixelAt(0, 0)), Hue::Red);
}

} // namespace
