// The skeleton resource: its files, its page textures through the resource manager, and the bundled skeletons.
#include "Graphics/SpineSkeleton.h"

#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Graphics/Texture.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineHost.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"
#include "support/HangLimit.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

using KestrinEngine::ResourceManager;
using KestrinEngine::SpineSkeleton;
using KestrinEngine::Texture;
using KestrinTest::ScopedWorkingDirectory;
namespace spine = KestrinEngine::spine;

namespace {

// Binary mode hands over the bytes as they are stored, line ends included. A fixture that cannot
// be opened gives an empty string rather than a failure here; SetUp's replace then throws
// std::out_of_range, because find returns npos.
std::string ReadFixture(const char* name)
{
    std::ifstream file(std::string(KESTRIN_TEST_DATA_DIR) + "/Spine/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". Text that already has CR LF would get a
// second CR, so the input should have plain line feeds.
std::string WithCarriageReturns(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// A manager published to the runtime's hooks for the test's length, its loader running.
class PublishedManager {
public:
    PublishedManager() : resources_(4)
    {
        previous_ = KestrinEngine::gResourceManager;
        // Published before the loader starts, so loading work that goes through the runtime's
        // hooks finds this manager from its first task on.
        KestrinEngine::gResourceManager = &resources_;
        resources_.GetLoader().Start();
    }
    ~PublishedManager()
    {
        // The unloading runs while the global pointer still names this manager. The pointer must
        // then be put back inside the destructor body, because resources_ itself is destroyed only
        // after the body ends.
        resources_.UnloadAll();
        KestrinEngine::gResourceManager = previous_;
    }
    ResourceManager& operator*() { return resources_; }
    ResourceManager* operator->() { return &resources_; }

private:
    ResourceManager resources_;
    ResourceManager* previous_ = nullptr;
};

// Asks the manager for the skeleton and waits for its load to end. A null result comes back
// without a wait, and a timeout is recorded as a failure but still returns the pointer, so callers
// check for null and for the loaded parts themselves. The wait covers the skeleton only; its page
// textures may still be loading when this returns.
SpineSkeleton* LoadSkeleton(ResourceManager& resources, const std::string& name)
{
    SpineSkeleton* skeleton = resources.GetResourceByName<SpineSkeleton>(name);
    if (skeleton) {
        EXPECT_TRUE(skeleton->WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(30)))) << name;
    }
    return skeleton;
}

// Gives each test a temporary folder with the files of "hero" and "villain" and makes it the
// working directory, so the relative path "Resources/Spine/" leads there. The tests add further
// skeletons with folder_.Write. inFolder_ is declared after folder_ and so is destroyed first,
// before the folder it refers to.
class SpineSkeletonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // hero: the fixture skeleton over an atlas whose second page lies in a folder, with CR LF line ends.
        std::string atlas = ReadFixture("fixture.atlas");
        // The counts are the lengths of the names replaced: "fixture.png" has 11 characters and
        // "pages/second.png" has 16. Another fixture name needs another count, or part of the old
        // name stays in the atlas.
        atlas.replace(atlas.find("fixture.png"), 11, "hero.png");
        atlas.replace(atlas.find("pages/second.png"), 16, "pages/hero2.png");
        folder_.Write("Resources/Spine/hero.atlas", atlas);
        // Only the skeleton file gets the carriage returns; the atlas keeps the line ends of its
        // fixture.
        folder_.Write("Resources/Spine/hero.skeleton", WithCarriageReturns(ReadFixture("fixture.skeleton")));
        // villain: the same first page, no skeleton file.
        folder_.Write("Resources/Spine/villain.atlas", "\nhero.png\nsize: 64, 32\nred\n  xy: 0, 0\n  size: 16, 16\n");
        inFolder_ = std::make_unique<ScopedWorkingDirectory>(folder_.Path());
    }

    KestrinTest::TemporaryFolder folder_;
    std::unique_ptr<ScopedWorkingDirectory> inFolder_;
};

TEST_F(SpineSkeletonTest, ReadsItsAtlasAndSkeletonAndRequestsThePageTextures)
{
    PublishedManager resources;
    SpineSkeleton* hero = LoadSkeleton(*resources, "hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetDirectory(), "Resources/Spine/");
    EXPECT_TRUE(hero->LoadsAsync());
    ASSERT_NE(hero->GetAtlas(), nullptr);
    ASSERT_NE(hero->GetSkeletonData(), nullptr) << "CR LF line ends read like line feeds";
    EXPECT_EQ(hero->GetAnimationNames(), (std::vector<std::string>{"walk", "slide", "ease", "wobble"}));

    const auto& pages = hero->GetAtlas()->GetPages();
    ASSERT_EQ(pages.size(), 2u);
    // The cast relies on the page hook having stored a Texture here; a hook that stored another
    // type would have to change these casts too.
    auto* first = static_cast<Texture*>(pages[0]->rendererObject);
    auto* second = static_cast<Texture*>(pages[1]->rendererObject);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), "SpineAtlases/hero.png");
    EXPECT_EQ(second->GetName(), "SpineAtlases/hero2.png") << "the page's folders are dropped";
    // Compares addresses: the page's texture is the manager's own resource under that name, not a
    // private copy.
    EXPECT_EQ(first, resources->GetTexture("SpineAtlases/hero.png"));

    // A second skeleton naming the same page shares its texture; without a skeleton file it has no data.
    SpineSkeleton* villain = LoadSkeleton(*resources, "villain");
    ASSERT_NE(villain, nullptr);
    EXPECT_TRUE(villain->IsLoaded());
    EXPECT_EQ(villain->GetSkeletonData(), nullptr);
    EXPECT_TRUE(villain->GetAnimationNames().empty());
    ASSERT_NE(villain->GetAtlas(), nullptr);
    EXPECT_EQ(villain->GetAtlas()->GetPages()[0]->rendererObject, first);
    // One user is hero's first page and the other is villain's; the GetTexture lookup above adds
    // none.
    EXPECT_EQ(first->GetUserCount(), 2);
}

// Being loaded means that the load has ended, not that the files were found. Code that uses a
// skeleton has to test the atlas and the data for null separately.
TEST_F(SpineSkeletonTest, MissingFilesLeaveTheirPartsEmptyAndStillLoad)
{
    PublishedManager resources;
    SpineSkeleton* nobody = LoadSkeleton(*resources, "nobody");
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(nobody->IsLoaded());
    EXPECT_EQ(nobody->GetAtlas(), nullptr);
    EXPECT_EQ(nobody->GetSkeletonData(), nullptr);
}

// No PublishedManager is made here, so the page hook has nowhere to ask for a texture and leaves
// rendererObject null. The file reader works without a manager; a missing file reads as an empty
// string, the same as an empty file would.
TEST_F(SpineSkeletonTest, PageTexturesNeedAPublishedManager)
{
    spine::AtlasPage page;
    spine::LoadAtlasPageTexture(page, "Resources/Spine/hero.png");
    EXPECT_EQ(page.rendererObject, nullptr);
    EXPECT_EQ(spine::ReadWholeFile("Resources/Spine/absent.skeleton"), "");
    EXPECT_EQ(spine::ReadWholeFile("Resources/Spine/villain.atlas").find('\r'), std::string::npos);
}

// The atlas of "lacking" has only the region red; two attachments show the missing "nowhere" and one the
// missing "lost": each missing region is reported once, and the attachments of red are made.
TEST_F(SpineSkeletonTest, RegionsItsAtlasLacksAreReportedOnce)
{
    folder_.Write("Resources/Spine/lacking.atlas", "\nhero.png\nsize: 64, 32\nred\n  xy: 0, 0\n  size: 16, 16\n");
    folder_.Write(
        "Resources/Spine/lacking.skeleton",
        R"({"bones":[{"name":"root"}],"slots":[{"name":"a","bone":"root"},{"name":"b","bone":"root"}],)"
        R"("skins":{"default":{"a":{"red":{},"one":{"path":"nowhere"},"gone":{"path":"lost"}},"b":{"two":{"path":"nowhere"}}}},)"
        R"("animations":{"idle":{},"walk":{}}})");
    std::vector<std::pair<std::string, int>> messages;
    // The sink writes into the local vector by reference, so it has to be taken out before the
    // vector goes.
    KestrinEngine::SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    {
        // The inner scope destroys the manager while the sink is still set, so messages from
        // unloading would be collected and compared too.
        PublishedManager resources;
        SpineSkeleton* lacking = LoadSkeleton(*resources, "lacking");
        ASSERT_NE(lacking, nullptr);
        ASSERT_NE(lacking->GetSkeletonData(), nullptr);
        const spine::SkeletonData& data = *lacking->GetSkeletonData();
        // "red" has no "path" in the JSON, so its own name finds the region; "two" names the
        // missing "nowhere" and gets no attachment.
        EXPECT_NE(data.defaultSkin->GetAttachment(data.FindSlotIndex("a"), "red"), nullptr);
        EXPECT_EQ(data.defaultSkin->GetAttachment(data.FindSlotIndex("b"), "two"), nullptr);
        // Lets the page texture's load finish, so that its message arrives now and not after the
        // sink has been removed.
        resources->GetLoader().WaitForCompletion();
    }
    KestrinEngine::SetMessageSink({});
    // The page image is not there either; its own failure is the texture's report, not the atlas's.
    std::erase_if(messages, [](const auto& message) { return message.first.rfind("Texture ", 0) == 0; });
    const std::string atlas = "the atlas Resources/Spine/lacking.atlas has no region ";
    // The whole list is compared, so a repeated or extra message fails as well. "one" and "two"
    // both ask for "nowhere" but give one entry, and the entries stand in the order in which the
    // regions are first missed.
    EXPECT_EQ(messages,
              (std::vector<std::pair<std::string, int>>{
                  {"Skeleton lacking: " + atlas + "\"nowhere\"; the attachments that show it are not drawn", 2},
                  {"Skeleton lacking: " + atlas + "\"lost\"; the attachments that show it are not drawn", 2}}));
}

// A skeleton whose files cannot be used says so once, on loading, with the file and the reader's reason; the
// components that show it can only say later that it has no data.
TEST_F(SpineSkeletonTest, BrokenFilesAreReportedOnceWithTheReason)
{
    folder_.Write("Resources/Spine/deep.atlas", ReadFixture("fixture.atlas"));
    // The opening text takes bytes 0 to 9 and its brace is level 1. The first '[' is level 2 at
    // byte 10, so level 257, the first beyond the limit of 256, is at byte 265, the position in
    // the expected message.
    folder_.Write("Resources/Spine/deep.skeleton", "{\"bones\": " + std::string(100000, '[') + "]}");
    folder_.Write("Resources/Spine/curved.atlas", ReadFixture("fixture.atlas"));
    // The first curve entry is the string "0.42" among numbers, which the reader refuses instead
    // of converting.
    folder_.Write("Resources/Spine/curved.skeleton",
                  R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[)"
                  R"({"time":0,"angle":0,"curve":["0.42",0,0.58,1]},{"time":1,"angle":90}]}}}}})");
    // No atlas is written for "loose". That alone costs only a warning, and the skeleton data is
    // still read.
    folder_.Write("Resources/Spine/loose.skeleton", ReadFixture("fixture.skeleton"));
    struct Case {
        const char* name;
        // Needs at least one entry: the level of the first also tells the loop whether skeleton
        // data is expected, with Warning for data and Error for none.
        std::vector<std::pair<std::string, int>> messages;
    };
    const std::string error = " could not be read: ";
    const Case cases[] = {
        {"deep",
         {{"Skeleton deep: Resources/Spine/deep.skeleton" + error +
               "Invalid skeleton JSON: arrays and objects nest deeper than 256 levels at byte 265",
           KestrinEngine::Error}}},
        {"curved",
         {{"Skeleton curved: Resources/Spine/curved.skeleton" + error + "An entry of \"curve\" is not a number",
           KestrinEngine::Error}}},
        {"villain",
         {{"Skeleton villain: Resources/Spine/villain.skeleton" + error +
               "Unable to read file: Resources/Spine/villain.skeleton: No such file or directory",
           KestrinEngine::Error}}},
        {"loose",
         {{"Skeleton loose: the atlas Resources/Spine/loose.atlas is unreadable (No such file or directory); the attachments that show "
           "its regions are not drawn",
           KestrinEngine::Warning}}},
    };
    for (const Case& c : cases) {
        // Each case has its own list, sink and manager, so no report or loaded resource carries
        // over to the next.
        std::vector<std::pair<std::string, int>> messages;
        KestrinEngine::SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
        {
            PublishedManager resources;
            SpineSkeleton* skeleton = LoadSkeleton(*resources, c.name);
            ASSERT_NE(skeleton, nullptr) << c.name;
            EXPECT_TRUE(skeleton->IsLoaded()) << c.name;
            EXPECT_EQ(skeleton->GetSkeletonData() != nullptr, c.messages[0].second == KestrinEngine::Warning) << c.name;
            resources->GetLoader().WaitForCompletion();
        }
        KestrinEngine::SetMessageSink({});
        // The atlases name page images that were never written to the folder, so the textures' own
        // reports are dropped before the comparison.
        std::erase_if(messages, [](const auto& message) { return message.first.rfind("Texture ", 0) == 0; });
        EXPECT_EQ(messages, c.messages) << c.name;
    }
}

// Uses the files in the source tree instead of the temporary folder, so a change to the bundled
// skeletons can fail this test without any change in code.
TEST(BundledSkeletons, SideAndBlobHoldWhatTheGameReliesOn)
{
    // Declared before the manager and so destroyed after it: the unloading still runs inside the
    // source root.
    ScopedWorkingDirectory inSource(ScopedWorkingDirectory::SourceRoot());
    PublishedManager resources;
    SpineSkeleton* side = LoadSkeleton(*resources, "side");
    SpineSkeleton* blob = LoadSkeleton(*resources, "blob");
    ASSERT_NE(side, nullptr);
    ASSERT_NE(side->GetSkeletonData(), nullptr);
    ASSERT_NE(blob->GetSkeletonData(), nullptr);
    EXPECT_EQ(side->GetAnimationNames(), (std::vector<std::string>{"idle", "walk3", "jump"}));
    EXPECT_GE(blob->GetAnimationNames().size(), 2u);

    // Every attachment of both finds its region in its atlas.
    for (const char* name : {"side", "blob"}) {
        // The missing regions are asked of a reader, not of the resource, so the file is parsed
        // again here against the atlas already loaded.
        spine::SkeletonJson reader(LoadSkeleton(*resources, name)->GetAtlas());
        ASSERT_NE(reader.ReadSkeletonDataFile(std::string("Resources/Spine/") + name + ".skeleton"), nullptr);
        EXPECT_EQ(reader.GetMissingRegions(), std::vector<std::string>{}) << name;
    }

    const spine::SkeletonData& data = *side->GetSkeletonData();
    EXPECT_NE(data.FindIkConstraint("frontLegIK"), nullptr);
    EXPECT_NE(data.FindEvent("switch_skeleton"), nullptr);
    // No animation is applied, so the slots hold their starting attachments. All three kinds below
    // must be shown by a slot from the start; having them only in a skin is not enough.
    spine::Skeleton skeleton(data);
    std::vector<spine::AttachmentType> kinds;
    for (spine::Slot* slot : skeleton.GetDrawOrder())
        if (slot->GetAttachment())
            kinds.push_back(slot->GetAttachment()->GetType());
    for (spine::AttachmentType kind :
         {spine::AttachmentType::Region, spine::AttachmentType::Mesh, spine::AttachmentType::BoundingBox})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end());

    // LoadSkeleton waited for the skeletons alone. Without this wait the checks on the page
    // textures would race with the loader.
    resources->GetLoader().WaitForCompletion();
    for (SpineSkeleton* skeletonResource : {side, blob}) {
        auto* page = static_cast<Texture*>(skeletonResource->GetAtlas()->GetPages()[0]->rendererObject);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsLoaded());
        EXPECT_FALSE(page->HasFailed()) << page->GetName();
    }
}

} // namespace
