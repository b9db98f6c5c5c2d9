// Files dropped on the game view: which make a new object, which change the object under the mouse, with
// and without Shift; what is copied into the resource folders, and that nothing there is overwritten.
#include "EditorUI/Editing/DroppedFileObjects.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Widgets/ResourceImport.h"

#include "Core/Transform.h"
#include "Graphics/ParticleSystem.h"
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

// Each test hands one or more paths to HandleFileDrop and then reads back what it left behind: the
// children of the scene, the selection, the undo stack, the messages and the files under
// Resources. The fixture gives every test its own set of resource folders, and writes the files to
// be dropped into a separate Desktop folder, so a copy can be told from its source. Mouse position
// and the Shift flag are set on the scene and host before the drop, because the drop reads them to
// decide between a new object and the one under the mouse. New objects are recognised by their
// name alone.
class DroppedFiles : public EditingScene {
protected:
    DroppedFiles()
    {
        for (const char* folder : {"Textures", "Fonts", "Spine", "Shaders"})
            fs::create_directories(folder_ / "Resources" / folder);
    }

    // A file outside the project, as the desktop would hand it over.
    std::string Outside(const std::string& name, const std::string& contents = "dropped")
    {
        // The returned path is what the tests hand to HandleFileDrop; the contents matter only
        // where a test compares two files of the same name.
        return folder_.Write(fs::path("Desktop") / name, contents).string();
    }
    bool InResources(const std::string& folder, const std::string& name)
    {
        // Checks existence only, so a test about overwriting has to read the contents as well.
        return fs::exists(folder_ / "Resources" / folder / name);
    }
    std::vector<GameObject*> DroppedObjects()
    {
        // Looks at direct children only. A test that undoes a creation sweeps with DestroyMarked
        // before it calls this again, so that the undone object cannot be counted beside the
        // redone one.
        std::vector<GameObject*> found;
        for (GameObject* child : space_.GetChildren())
            if (child->GetName() == "Dropped Object")
                found.push_back(child);
        return found;
    }
    GameObject* OnlyDroppedObject()
    {
        const auto found = DroppedObjects();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // A wrong count is therefore reported but the test goes on, and callers must check the
        // result for null.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found[0];
    }

    // Takes host_ from the base class, which is constructed before this member. Constructing the
    // controller also puts its ToolObject and MouseDebug children into the scene, so the scene is
    // never empty in these tests.
    EditorRenderWindowController tools_{host_};
};

TEST_F(DroppedFiles, AnImageOnEmptyGroundMakesASpriteObjectAtTheMouse)
{
    MouseAt(12, -7);
    tools_.HandleFileDrop(Outside("tree.png"));
    GameObject* made = OnlyDroppedObject();
    ASSERT_NE(made, nullptr);
    // With nothing under the mouse the new object gets a depth of 10, whereas over an object its
    // depth is derived from that object.
    EXPECT_EQ(TransformOf(made).translation_, glm::vec3(12, -7, 10));
    EXPECT_EQ(TransformOf(made).scale_, glm::vec2(50, 50));
    EXPECT_EQ(TransformOf(made).rotation_, 0.0f);
    EXPECT_TRUE(made->GetSerialize());
    ASSERT_NE(made->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(made->GetComponent<Sprite>()->textureFileName_, "tree.png");
    EXPECT_TRUE(InResources("Textures", "tree.png"));
    EXPECT_EQ(host_.selected, made);
    EXPECT_EQ(host_.raised, 1);
    ASSERT_EQ(host_.undoStack.Size(), 1u);
    EXPECT_EQ(host_.undoStack.At(0).ObjectId(), made->GetID());

    // The creation is undone and redone like any other.
    host_.undoStack.Undo();
    // Undo only marks the object, so the pointer is still good here. After the sweep below it
    // dangles, and the redone object has to be looked up afresh.
    EXPECT_TRUE(made->IsMarkedForDestruction());
    space_.DestroyMarked();
    host_.undoStack.Redo();
    GameObject* again = OnlyDroppedObject();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Sprite>()->textureFileName_, "tree.png");
}

TEST_F(DroppedFiles, ANewObjectGoesJustAboveTheObjectUnderTheMouse)
{
    AddObject("Rock", glm::vec3(0, 0, 3));
    MouseAt(1, 1);
    tools_.HandleFileDrop(Outside("tree.png"));
    GameObject* made = OnlyDroppedObject();
    ASSERT_NE(made, nullptr);
    // The comparison is exact, so the expected value repeats the arithmetic: 3 + 0.01 is summed in
    // double and only then narrowed to float. Summing in float could round to a neighbouring
    // value.
    EXPECT_EQ(TransformOf(made).translation_.z, static_cast<float>(static_cast<double>(3.0f) + 0.01));
}

TEST_F(DroppedFiles, EachKindWithAndWithoutShift)
{
    // What ends up selected: the object selected before, the object under the mouse, the new object, none.
    enum Selection {
        // The order of these enumerators is also the order of the expected array below, which is
        // indexed by them.
        Before,
        Target,
        Made,
        Cleared
    };
    struct Case {
        const char* file;
        bool shift;
        bool overObject;
        Selection selection;
        // When this is null, the file must be in none of the four folders.
        const char* copiedTo; // the resource folder the file lands in, or null
    };
    // Shift has opposite meanings by kind. An image or skeleton makes an object without Shift and
    // goes to the object under the mouse with it; a font or shader goes to the object without
    // Shift and makes one with it. When the drop is meant for an object and there is none, nothing
    // is copied. A kind that is not recognised is never copied, yet with Shift it still moves the
    // selection: to the target, or to nothing on empty ground.
    const Case cases[] = {
        {"tree.png", false, true, Made, "Textures"},     {"tree.png", true, true, Target, "Textures"},
        {"tree.png", true, false, Before, nullptr},      {"serif.ttf", false, true, Before, "Fonts"},
        {"serif.ttf", false, false, Before, nullptr},    {"serif.ttf", true, false, Made, "Fonts"},
        {"hero.skeleton", false, false, Made, "Spine"},  {"hero.skeleton", true, true, Target, "Spine"},
        {"hero.skeleton", true, false, Before, nullptr}, {"glow.shader", false, true, Before, "Shaders"},
        {"glow.shader", false, false, Before, nullptr},  {"glow.shader", true, false, Made, "Shaders"},
        {"sound.wav", false, true, Before, nullptr},     {"sound.wav", true, true, Target, nullptr},
        {"sound.wav", true, false, Cleared, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.shift ? " with Shift" : "") + (c.overObject ? " on an object" : ""));
        // Files of earlier cases must go first: the tree.png copied by the first case would
        // otherwise still be in Textures for the third, which expects no copy.
        for (const auto& entry : fs::recursive_directory_iterator(folder_ / "Resources"))
            if (entry.is_regular_file())
                fs::remove(entry.path());
        // The controller's own two objects stay. Delete marks the others, and the sweep after the
        // loop removes them, so the child list is not changed while it is walked.
        for (GameObject* child : space_.GetChildren())
            if (child->GetName() != "ToolObject" && child->GetName() != "MouseDebug")
                child->Delete();
        space_.DestroyMarked();
        GameObject* target = AddObject("Target", glm::vec3(0, 0, 1), glm::vec2(20, 20));
        target->AddComponent<Sprite>();
        // Selected beforehand and placed away from both mouse positions, so an untouched selection
        // can be told from one moved to the target.
        GameObject* other = AddObject("Other", glm::vec3(90, 90, 1));
        host_.selected = other;
        // The stack is not cleared between cases, so each case compares against its own starting
        // size.
        const std::size_t records = host_.undoStack.Size();

        // The origin lies inside the 20 x 20 target; (-80, -80) misses both objects.
        MouseAt(c.overObject ? 0.0f : -80.0f, c.overObject ? 0.0f : -80.0f);
        host_.shiftHeld = c.shift;
        tools_.HandleFileDrop(Outside(c.file));

        const bool makes = c.selection == Made;
        ASSERT_EQ(DroppedObjects().size(), makes ? 1u : 0u);
        // Only making an object is recorded. A drop that changes the target or the selection adds
        // no record.
        EXPECT_EQ(host_.undoStack.Size(), records + (makes ? 1u : 0u));
        GameObject* const expected[] = {other, target, makes ? DroppedObjects()[0] : nullptr, nullptr};
        EXPECT_EQ(host_.selected, expected[c.selection]);
        // Checking all four folders also catches a file copied into the wrong one.
        for (const char* folder : {"Textures", "Fonts", "Spine", "Shaders"})
            EXPECT_EQ(InResources(folder, c.file), c.copiedTo && std::string(folder) == c.copiedTo) << folder;
    }
}

TEST_F(DroppedFiles, ShiftWithAnImageGivesTheSpriteAndTheParticlesTheTexture)
{
    // One drop has to reach both components of the same object, and as no object is made the undo
    // stack stays empty.
    GameObject* target = AddObject("Fire", glm::vec3(0, 0, 1), glm::vec2(20, 20));
    Sprite* sprite = target->AddComponent<Sprite>();
    ParticleSystem* particles = target->AddComponent<ParticleSystem>();
    MouseAt(0, 0);
    host_.shiftHeld = true;
    tools_.HandleFileDrop(Outside("flame.png"));
    EXPECT_EQ(sprite->textureFileName_, "flame.png");
    EXPECT_EQ(particles->texture_, "flame.png");
    EXPECT_EQ(host_.undoStack.Size(), 0u);
}

TEST_F(DroppedFiles, AShaderGoesToTheSpriteUnderTheMouseByItsBareName)
{
    GameObject* target = AddObject("Box", glm::vec3(0, 0, 1), glm::vec2(20, 20));
    Sprite* sprite = target->AddComponent<Sprite>();
    MouseAt(0, 0);
    tools_.HandleFileDrop(Outside("glow.shader"));
    EXPECT_EQ(sprite->shaderFile_, "glow");
    EXPECT_TRUE(DroppedObjects().empty());

    // The mouse is still over Box, so it is Shift alone that turns the same drop from a change of
    // Box into a new object with a Sprite of its own.
    host_.shiftHeld = true;
    tools_.HandleFileDrop(Outside("glow.shader"));
    GameObject* made = OnlyDroppedObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Sprite>()->shaderFile_, "glow");
}

TEST_F(DroppedFiles, AFontOnAnObjectWithoutTextIsOnlyCopied)
{
    GameObject* target = AddObject("Box", glm::vec3(0, 0, 1), glm::vec2(20, 20));
    MouseAt(0, 0);
    tools_.HandleFileDrop(Outside("serif.ttf"));
    // The drop does not add the missing text component, though the font still reaches the project.
    EXPECT_EQ(target->GetComponent<SpriteText>(), nullptr);
    EXPECT_TRUE(InResources("Fonts", "serif.ttf"));

    SpriteText* text = target->AddComponent<SpriteText>();
    // The upper-case extension is still taken for a font, and the face keeps the file name exactly
    // as dropped, extension included.
    tools_.HandleFileDrop(Outside("Other.TTF"));
    EXPECT_EQ(text->fontFace_, "Other.TTF");
}

TEST_F(DroppedFiles, ASpineFileMakesASkeletonObjectOfSize1000ThatRedoKeeps)
{
    MouseAt(0, 0);
    tools_.HandleFileDrop(Outside("hero.skeleton"));
    GameObject* made = OnlyDroppedObject();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<SpineComponent>(), nullptr);
    EXPECT_EQ(made->GetComponent<SpineComponent>()->GetAtlasName(), "hero");
    // The size is checked here and again after the redo, because a redo that restored the
    // component without its size would still pass the atlas name check.
    EXPECT_EQ(made->GetComponent<SpineComponent>()->size, 1000.0f);

    host_.undoStack.Undo();
    space_.DestroyMarked();
    host_.undoStack.Redo();
    GameObject* again = OnlyDroppedObject();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<SpineComponent>()->size, 1000.0f);
}

TEST_F(DroppedFiles, AnExistingResourceIsNeverOverwrittenAndIsTheOneUsed)
{
    // The name is taken before the drop, with contents that differ from the dropped file, so
    // reading it back shows which of the two survived.
    folder_.Write("Resources/Textures/tree.png", "the project's own");
    MouseAt(0, 0);
    tools_.HandleFileDrop(Outside("tree.png", "another tree"));
    EXPECT_EQ(folder_.Read("Resources/Textures/tree.png"), "the project's own");
    GameObject* made = OnlyDroppedObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Sprite>()->textureFileName_, "tree.png");
    // The user is told that the project's file is the one used.
    ASSERT_FALSE(host_.messages.empty());
    EXPECT_EQ(host_.messages.back().second, "Resources/Textures already has a file named tree.png: that file is "
                                            "kept and used, the new one was not copied");

    // The project's own file dropped again (an asset button of the properties window) is no news.
    host_.messages.clear();
    // Here the source is the very file a copy would write to, so there is no conflict to report,
    // but the drop still makes its object: the second one.
    tools_.HandleFileDrop("Resources/Textures/tree.png");
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_EQ(DroppedObjects().size(), 2u);
}

// A drop whose file cannot be brought into the project makes and changes nothing (no object, no undo record,
// nothing for a save to write) and says why in red; a file that does not exist says so.
TEST_F(DroppedFiles, ADropWhoseCopyFailsMakesNothingAndSaysWhy)
{
    struct Case {
        const char* name;
        const char* file;
        bool shift;
        bool exists;
        const char* blockedFolder; // a plain file where the resource folder should be, or null
        // The tail of the message. In the first case the whole line reads "Error: Could not copy",
        // the path, "into Resources/Textures: Resources/Textures is not a folder".
        const char* why;
    };
    const Case cases[] = {
        {"a picture into a folder that is a file", "tree.png", false, true, "Textures",
         ": Resources/Textures is not a folder"},
        {"a skeleton into a folder that is a file", "hero.skeleton", false, true, "Spine",
         ": Resources/Spine is not a folder"},
        {"a font with Shift into a folder that is a file", "serif.ttf", true, true, "Fonts",
         ": Resources/Fonts is not a folder"},
        {"a picture that does not exist", "gone.png", false, false, nullptr, ": there is no such file"},
        {"a shader with Shift that does not exist", "gone.shader", true, false, nullptr, ": there is no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blockedFolder != nullptr) {
            // The folder has to be removed first, since a file cannot be written under a name a
            // directory holds.
            fs::remove_all(folder_ / "Resources" / c.blockedFolder);
            folder_.Write(fs::path("Resources") / c.blockedFolder, "a file in the way");
        }
        host_.messages.clear();
        const std::size_t records = host_.undoStack.Size();
        // The path is kept because the message must quote it. For a missing file it names
        // something that was never written to Desktop.
        const std::string path =
            c.exists ? Outside(c.file) : (folder_ / "Desktop" / ("missing-" + std::string(c.file))).string();
        MouseAt(-80, -80);
        host_.shiftHeld = c.shift;
        EXPECT_FALSE(tools_.HandleFileDrop(path));
        EXPECT_TRUE(DroppedObjects().empty());
        EXPECT_EQ(host_.undoStack.Size(), records);
        // Comparing the whole list also proves that one failed drop gives exactly one red line.
        EXPECT_EQ(RedLines(),
                  std::vector<std::string>{"Error: Could not copy " + path + " into Resources/" +
                                           DroppedFileObjects::DroppedFolder(
                                               DroppedFileObjects::DroppedKindOf(ResourceImport::FileNameOf(path))) +
                                           c.why});
        // The folder is put back for later cases: gone.png also belongs in Textures, and must fail
        // for being missing, not for the file that blocked the first case.
        if (c.blockedFolder != nullptr) {
            fs::remove(folder_ / "Resources" / c.blockedFolder);
            fs::create_directories(folder_ / "Resources" / c.blockedFolder);
        }
    }
}

TEST_F(DroppedFiles, ResourceNamesComeFromTheLastPathPart)
{
    struct Case {
        const char* path;
        bool keepExtension;
        const char* name;
    };
    // Slash and backslash both separate parts, even mixed in one path and whatever the platform.
    // Dropping the extension removes only the last one, so a.b.png becomes a.b, and a name without
    // a dot stays whole.
    const Case cases[] = {
        {"/home/me/art/tree.png", true, "tree.png"},
        {"C:\\art\\tree.png", true, "tree.png"},
        {"tree.png", true, "tree.png"},
        {"/a/a.b.png", false, "a.b"},
        {"/a/noext", false, "noext"},
        {"/a\\mixed/glow.shader", false, "glow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DroppedFileObjects::ResourceName(c.path, c.keepExtension), c.name) << c.path;
}

TEST_F(DroppedFiles, KindsAreReadFromTheExtensionWithoutRegardToCase)
{
    using DroppedFileObjects::DroppedKind;
    struct Case {
        const char* name;
        DroppedKind kind;
    };
    // A name without a dot counts as its own extension, so plain png is an image. An empty name
    // has no kind, and neither has one holding a control character, even with a known extension.
    const Case cases[] = {
        {"a.png", DroppedKind::Image},      {"a.Png", DroppedKind::Image},     {"a.JPEG", DroppedKind::Image},
        {"a.bmp", DroppedKind::Image},      {"a.ttf", DroppedKind::Font},      {"a.atlas", DroppedKind::Spine},
        {"a.skeleton", DroppedKind::Spine}, {"a.shader", DroppedKind::Shader}, {"a.wav", DroppedKind::None},
        {"png", DroppedKind::Image},        {"", DroppedKind::None},           {"bad\x01.png", DroppedKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DroppedFileObjects::DroppedKindOf(c.name), c.kind) << c.name;
}

} // namespace
