// The resource name sets and the level list file, in a project of its own.
#include "EditorUI/Editing/LevelListManager.h"

#include "Core/Transform.h"
#include "Graphics/SpineComponent.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"

#include "support/EditingScene.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace KestrinEngine;
using KestrinTest::EditingScene;
namespace fs = std::filesystem;

namespace {

// Each test fills the level first and then constructs a LevelListManager, because the constructor
// already scans the folders and writes the list file.
class LevelLists : public EditingScene {
protected:
    LevelLists()
    {
        // The level's name becomes the file name under LevelLists, which is the path ListText
        // reads.
        space_.SetName("Test Level");
        // The manager does not create this folder itself; without it no list would be written and
        // ListText would have nothing to read.
        fs::create_directories(folder_ / "Resources");
    }

    GameObject* AddSprite(const std::string& name, const glm::vec3& at, const std::string& texture,
                          const std::string& shader = "minimal")
    {
        GameObject* object = AddObject(name, at);
        Sprite* sprite = object->AddComponent<Sprite>();
        sprite->SetTexture(texture);
        sprite->SetShader(shader);
        return object;
    }
    std::string ListText() { return folder_.Read("Resources/LevelLists/Test Level"); }
};

TEST_F(LevelLists, TheFileListsFontsTexturesSkeletonsAndShadersNearestToThePlayerFirst)
{
    // An object of this name placed directly in the level is the point distances are measured
    // from. From (100, 0, 0) the others lie at 50, 5, 100, 30, 3 and 10.
    AddObject("Idrazel", glm::vec3(100, 0, 0));
    AddSprite("Far", glm::vec3(100, 50, 0), "far.png", "glow");
    AddSprite("Near", glm::vec3(100, 5, 0), "near.png");
    AddSprite("Again", glm::vec3(200, 0, 0), "far.png"); // 100 away: far.png stays at 50
    AddObject("Label", glm::vec3(100, 0, 30))->AddComponent<SpriteText>()->SetFont("serif.ttf");
    AddObject("Sign", glm::vec3(100, 0, 3))->AddComponent<SpriteText>()->SetFont("mono.ttf");
    AddObject("Hero", glm::vec3(90, 0, 0))->AddComponent<SpineComponent>()->SetSpineData("hero");

    LevelListManager lists(host_);
    // The number after a name is its rank within its kind, not its distance. For fonts, mono.ttf
    // at 3 gets 0 and serif.ttf at 30 gets 1; for textures, near.png at 5 comes before far.png at
    // 50. The shaders follow the sprites that use them: minimal is first met at 5, glow at 50.
    EXPECT_EQ(ListText(), "Font mono.ttf 0\n"
                          "Font serif.ttf 1\n"
                          "Texture near.png 0\n"
                          "Texture far.png 1\n"
                          "SpineSkeleton hero 0\n"
                          "Shader minimal 0\n"
                          "Shader glow 1\n");
}

TEST_F(LevelLists, WithoutAPlayerInTheLevelDistancesAreFromTheOrigin)
{
    AddSprite("A", glm::vec3(0, 30, 0), "a.png");
    AddSprite("B", glm::vec3(0, -3, 4), "b.png"); // 5 from the origin
    GameObject* holder = AddObject("Holder", glm::vec3(0, 30, 0));
    holder->AddChild(new GameObject("Idrazel")); // nested: not the player
    // Only objects directly in the level are counted, so the texture of this child must not turn
    // up in the list.
    GameObject* nested = holder->AddChild(new GameObject("Nested"));
    nested->AddComponent<Sprite>()->SetTexture("nested.png");

    LevelListManager lists(host_);
    // The distance uses all three axes: b.png is at the root of 9 + 16, which is 5, and so
    // precedes a.png at 30.
    EXPECT_EQ(lists.LevelEntries()[LevelListManager::Textures], (std::vector<std::string>{"b.png", "a.png"}));
}

TEST_F(LevelLists, OnlyTheExactToolObjectNamesAreLeftOut)
{
    AddSprite("ToolObject", glm::vec3(0, 0, 0), "gizmo.png");
    AddSprite("MouseDebug", glm::vec3(0, 0, 0), "marker.png");
    // This name merely begins with a tool object's name. A prefix test would drop it, so the
    // comparison has to be on the whole name.
    AddSprite("ToolObjectCopy", glm::vec3(0, 0, 0), "counted.png");
    LevelListManager lists(host_);
    EXPECT_EQ(lists.LevelEntries()[LevelListManager::Textures], std::vector<std::string>{"counted.png"});
}

TEST_F(LevelLists, AnEmptyLevelWritesAnEmptyFileAndAnUnsafeNameWritesNone)
{
    {
        // Nothing but construction happens in this block, so the empty file comes from the
        // constructor.
        LevelListManager lists(host_);
        EXPECT_TRUE(fs::exists(folder_ / "Resources/LevelLists/Test Level"));
        EXPECT_EQ(ListText(), "");
    }
    // The names cover both kinds of separator, the parent folder, a control character and no name
    // at all. In the fifth one the hex escape ends before the "n", which is no hex digit, so the
    // character has the value 7.
    for (const char* name : {"../Escape", "a/b", "a\\b", "..", "bad\x07name", ""}) {
        space_.SetName(name);
        // The level now has a texture to list, so a missing file is due to the name and not to an
        // empty level.
        AddSprite("Box", glm::vec3(0, 0, 0), "box.png");
        LevelListManager lists(host_);
        lists.WriteLevelLists();
    }
    // Joined to the list folder unchecked, "../Escape" would land one level up in Resources, and
    // "a/b" would need a folder called "a".
    EXPECT_FALSE(fs::exists(folder_ / "Resources/Escape"));
    EXPECT_FALSE(fs::exists(folder_ / "Resources/LevelLists/a"));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder_ / "Resources/LevelLists"))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"Test Level"});
    // A name that cannot be used is passed over silently, unlike a locked file, which is reported.
    EXPECT_TRUE(host_.messages.empty());
}

// A list file the user made read-only is left as it is, and the editor says so.
TEST_F(LevelLists, ALockedListFileStaysAndIsReported)
{
    { LevelListManager lists(host_); }
    const fs::path file = folder_ / "Resources/LevelLists/Test Level";
    // The manager above has already written an empty file. From here on the file can be read but
    // not written.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The list would now have lines in it, so text that is still empty proves the file was not
    // rewritten.
    AddSprite("Box", glm::vec3(0, 0, 0), "box.png");
    host_.messages.clear();
    LevelListManager lists(host_);
    lists.WriteLevelLists();
    EXPECT_EQ(ListText(), "");
    // The mask keeps the read, write and execute bits alone. The manager must not unlock the file
    // to get its way.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_FALSE(host_.messages.empty());
    EXPECT_NE(host_.messages.back().second.find("read-only"), std::string::npos) << host_.messages.back().second;
    // Write access is given back after the last check, because some platforms refuse to delete a
    // read-only file.
    fs::permissions(file, fs::perms::owner_all);
}

TEST_F(LevelLists, WithoutAResourcesFolderNothingIsWritten)
{
    fs::remove_all(folder_ / "Resources");
    LevelListManager lists(host_);
    EXPECT_FALSE(fs::exists(folder_ / "Resources"));
}

TEST_F(LevelLists, TheFolderScanKeepsOrCutsExtensionsAndSkipsLongNames)
{
    // These two names sit on either side of the length limit: 96 + 4 = 100 characters is still
    // listed, 97 + 4 = 101 is skipped.
    const std::string hundred = std::string(96, 'x') + ".png";
    const std::string hundredAndOne = std::string(97, 'y') + ".png";
    for (const std::string& name :
         {std::string("rock.png"), std::string("Wall.PNG"), std::string("sky.jpg"), std::string("old.bmp"),
          std::string("icon.Png"), std::string("notes.txt"), hundred, hundredAndOne})
        folder_.Write("Resources/Textures/" + name, "x");
    // A folder whose name ends like a picture must not be taken for a texture.
    fs::create_directories(folder_ / "Resources/Textures/folder.png");
    folder_.Write("Resources/Fonts/serif.ttf", "x");
    folder_.Write("Resources/Spine/hero.skeleton", "x");
    folder_.Write("Resources/Spine/hero.atlas", "x");
    folder_.Write("Resources/Shaders/glow.shader", "x");
    // Only the last extension is cut, so this becomes "two.dots" and not "two".
    folder_.Write("Resources/Shaders/two.dots.shader", "x");

    LevelListManager lists(host_);
    // Extensions are matched without regard to case, while the name keeps its spelling. Textures
    // and fonts keep their extension; skeletons and shaders lose it.
    EXPECT_EQ(lists.textureNames_,
              (LevelListManager::NameSet{"rock.png", "Wall.PNG", "sky.jpg", "old.bmp", "icon.Png", hundred}));
    EXPECT_EQ(lists.fontNames_, LevelListManager::NameSet{"serif.ttf"});
    EXPECT_EQ(lists.skeletonNames_, LevelListManager::NameSet{"hero"});
    EXPECT_EQ(lists.shaderNames_, (LevelListManager::NameSet{"glow", "two.dots"}));

    // The sets only grow: a file gone from disk stays listed.
    fs::remove(folder_ / "Resources/Textures/rock.png");
    lists.ScanResources();
    EXPECT_TRUE(lists.textureNames_.count("rock.png"));
}

TEST_F(LevelLists, TheFirstFrameAddsTheLevelsOwnNamesOnce)
{
    AddSprite("Box", glm::vec3(0, 0, 0), "level.png", "glow");
    AddObject("Label", glm::vec3(0, 0, 0))->AddComponent<SpriteText>()->SetFont("serif.ttf");
    LevelListManager lists(host_);
    EXPECT_TRUE(lists.RescanRequested());
    // The constructor has scanned only the folders. The names used by the level's objects wait for
    // the request that is still pending.
    EXPECT_FALSE(lists.textureNames_.count("level.png"));
    lists.ServeRescanRequest();
    EXPECT_FALSE(lists.RescanRequested());
    EXPECT_TRUE(lists.textureNames_.count("level.png"));
    EXPECT_TRUE(lists.shaderNames_.count("glow"));
    EXPECT_TRUE(lists.fontNames_.count("serif.ttf"));

    AddSprite("Later", glm::vec3(0, 0, 0), "later.png");
    // The request was cleared by the first call, so this one does nothing and the new texture
    // stays unknown.
    lists.ServeRescanRequest();
    EXPECT_FALSE(lists.textureNames_.count("later.png"));
}

} // namespace
