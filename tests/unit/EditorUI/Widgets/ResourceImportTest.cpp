// Names and kinds of imported files, and copies that never overwrite.
#include "EditorUI/Widgets/ResourceImport.h"

#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace KestrinEngine;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

// Checks how import paths are split into names, which extensions count as images, and when a file
// is copied into the resource folder. The name tests are tables run through string functions,
// while the copy tests work on real files in a temporary folder. Tests that use the relative
// Resources path first make that folder the working directory.
TEST(ResourceImport, FileAndBareNames)
{
    struct Case {
        const char* path;
        const char* file;
        const char* bare;
    };
    // Both slash kinds separate folders, and only the last dot starts the extension, so "a.b.png"
    // gives "a.b". The only dot of ".hidden" is its first character, which leaves an empty bare
    // name.
    const Case cases[] = {
        {"/home/me/tree.png", "tree.png", "tree"},
        {"C:\\art\\a.b.png", "a.b.png", "a.b"},
        {"tree", "tree", "tree"},
        {"/dir.d/noext", "noext", "noext"},
        {"/ends/", "", ""},
        {".hidden", ".hidden", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceImport::FileNameOf(c.path), c.file) << c.path;
        EXPECT_EQ(ResourceImport::BareNameOf(ResourceImport::FileNameOf(c.path)), c.bare) << c.path;
    }
}

TEST(ResourceImport, ExtensionsAreComparedLowered)
{
    struct Case {
        const char* name;
        bool image;
    };
    // Only the text after the last dot counts, so "a.png.txt" is no image. A name without a dot is
    // compared whole, which is why "bmp" matches.
    const Case cases[] = {{"a.png", true}, {"a.PNG", true},  {"a.Png", true},      {"a.jpeg", true}, {"a.JPG", true},
                          {"a.bmp", true}, {"a.gif", false}, {"a.png.txt", false}, {"bmp", true},    {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ResourceImport::HasExtension(ResourceImport::ImageExtensions, c.name), c.image) << c.name;
}

TEST(ResourceImport, CopiesOnlyWhenNothingIsThere)
{
    TemporaryFolder folder;
    const fs::path source = folder.Write("source.bin", "new");
    // The destination comes first and the source second.
    EXPECT_TRUE(ResourceImport::CopyFileIfMissing(folder / "copy.bin", source));
    EXPECT_EQ(folder.Read("copy.bin"), "new");

    folder.Write("kept.bin", "old");
    EXPECT_FALSE(ResourceImport::CopyFileIfMissing(folder / "kept.bin", source));
    EXPECT_EQ(folder.Read("kept.bin"), "old");

    // A copy whose source is missing must not leave an empty destination behind.
    EXPECT_FALSE(ResourceImport::CopyFileIfMissing(folder / "none.bin", folder / "missing.bin"));
    EXPECT_FALSE(fs::exists(folder / "none.bin"));
    // The folder "no" does not exist, and the copy fails instead of creating it.
    EXPECT_FALSE(ResourceImport::CopyFileIfMissing(folder / "no/folder.bin", source));
}

TEST(ResourceImport, CopiesIntoTheResourceFolderUnderTheFileName)
{
    TemporaryFolder folder;
    // The relative Resources paths below resolve inside the temporary folder only while this
    // object lives. Declared after the folder, it is destroyed before it.
    ScopedWorkingDirectory inFolder(folder.Path());
    fs::create_directories(folder / "Resources/Textures");
    const fs::path source = folder.Write("Desktop/tree.png", "tree");
    EXPECT_EQ(ResourceImport::CopyFileIntoResources(source.string(), "Textures"),
              fs::path("Resources/Textures/tree.png"));
    EXPECT_EQ(folder.Read("Resources/Textures/tree.png"), "tree");
    // An empty path reports failure. This source ends in a slash and so has no file name; the next
    // one's name, "..", would lead out of Textures.
    EXPECT_EQ(ResourceImport::CopyFileIntoResources("/some/folder/", "Textures"), fs::path());
    EXPECT_EQ(ResourceImport::CopyFileIntoResources("/x/..", "Textures"), fs::path());
}

// An import tells what it did: a new file is copied, the folder's own file is found, another file of the name
// is kept (and said so), and a name that cannot be a file, or a copy that fails, is a failure.
TEST(ResourceImport, AnImportTellsWhetherItCopiedKeptOrFailed)
{
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder(folder.Path());
    fs::create_directories(folder / "Resources/Textures");
    folder.Write("Resources/Textures/kept.png", "the project's own");
    const fs::path fresh = folder.Write("Desktop/fresh.png", "fresh");
    const fs::path other = folder.Write("Desktop/kept.png", "another one");
    using ResourceImport::ImportOutcome;
    struct Case {
        std::string path;
        ImportOutcome outcome;
        const char* notice;
    };
    // The order matters: the first case creates fresh.png, so the same path then finds its name
    // taken.
    const Case cases[] = {
        {fresh.string(), ImportOutcome::Copied, ""},
        {fresh.string(), ImportOutcome::KeptExisting,
         "Resources/Textures already has a file named fresh.png: that file is kept and used, the new one was not "
         "copied"},
        {"Resources/Textures/kept.png", ImportOutcome::AlreadyThere, ""},
        {other.string(), ImportOutcome::KeptExisting,
         "Resources/Textures already has a file named kept.png: that file is kept and used, the new one was not "
         "copied"},
        {(folder / "Desktop/missing.png").string(), ImportOutcome::Failed, ": there is no such file"},
        {"/x/..", ImportOutcome::Failed, ": that name cannot name a file there"},
    };
    for (const Case& c : cases) {
        // The plan has to be asked for before the import, since a finished copy would turn Copied
        // into KeptExisting. It must not copy anything itself, or the import's own outcome would
        // change.
        const ImportOutcome planned = ResourceImport::PlannedImport(c.path, "Textures");
        const ResourceImport::ImportResult result = ResourceImport::ImportIntoResources(c.path, "Textures");
        EXPECT_EQ(result.outcome, c.outcome) << c.path;
        // For failing imports the planned outcome is left unchecked.
        if (c.outcome != ImportOutcome::Failed) {
            EXPECT_EQ(planned, c.outcome) << c.path;
        }
        const std::string notice = ResourceImport::ImportNotice(result.outcome, c.path, "Textures");
        // A failing case lists only the reason, which is joined to the common opening; other cases
        // list the whole notice, empty when there is nothing to tell.
        const std::string expected = c.outcome == ImportOutcome::Failed
                                         ? "Error: Could not copy " + c.path + " into Resources/Textures" + c.notice
                                         : c.notice;
        EXPECT_EQ(notice, expected) << c.path;
    }
    EXPECT_EQ(folder.Read("Resources/Textures/fresh.png"), "fresh");
    EXPECT_EQ(folder.Read("Resources/Textures/kept.png"), "the project's own");
    EXPECT_FALSE(fs::exists(folder / "Resources/Textures/missing.png"));
}

} // namespace
