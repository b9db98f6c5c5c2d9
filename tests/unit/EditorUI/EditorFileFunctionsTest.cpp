// The driver's file helpers: extension tests, copies that never overwrite, and the function names of a Lua
// file.
#include "EditorUI/Properties/LuaScriptFunctions.h"
#include "EditorUI/Widgets/ResourceImport.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

// Checks three separate helpers, two of them against real files in a temporary folder. The
// extension test works on names alone. The copy test sets up files that already exist and files
// that do not, then reads the contents back to see which were written. The Lua test writes a
// script and compares the list of functions found in it.
TEST(EditorFileFunctions, ExtensionsAreComparedLowered)
{
    const std::vector<std::string> images = {"png", "PNG", "jpg", "jpeg", "bmp"};
    // "a.Png" matches no entry as spelled, so it passes only through lowering. A name without a
    // dot counts as its own extension, a trailing dot gives none, and only the part after the last
    // dot matters.
    const struct {
        const char* file;
        bool image;
    } cases[] = {{"a.png", true},  {"a.PNG", true}, {"a.Png", true}, {"a.b.jpeg", true},
                 {"a.wav", false}, {"png", true},   {"a.", false},   {"archive.png.zip", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceImport::HasExtension(images, c.file), c.image) << c.file;
}

TEST(EditorFileFunctions, CopiesNeverOverwrite)
{
    TemporaryFolder folder;
    // The import call is given just "Textures", so its Resources folder is found relative to the
    // working directory.
    ScopedWorkingDirectory inFolder(folder.Path());
    folder.Write("Resources/Textures/old.png", "old");
    folder.Write("drop/old.png", "new");
    folder.Write("drop/fresh.png", "fresh");
    // The target name is taken, so the existing "old" must survive.
    ResourceImport::CopyFileIntoResources((folder / "drop/old.png").string(), "Textures");
    ResourceImport::CopyFileIntoResources((folder / "drop/fresh.png").string(), "Textures");
    EXPECT_EQ(folder.Read("Resources/Textures/old.png"), "old");
    EXPECT_EQ(folder.Read("Resources/Textures/fresh.png"), "fresh");
    // The destination comes first and the source second.
    ResourceImport::CopyFileIfMissing((folder / "copy.txt").string(), (folder / "drop/fresh.png").string());
    EXPECT_EQ(folder.Read("copy.txt"), "fresh");
    // Same destination, different source: the first copy stays.
    ResourceImport::CopyFileIfMissing((folder / "copy.txt").string(), (folder / "drop/old.png").string());
    EXPECT_EQ(folder.Read("copy.txt"), "fresh");
}

TEST(EditorFileFunctions, LuaFunctionNamesInFileOrderSkippingComments)
{
    TemporaryFolder folder;
    const auto script = folder.Write("script.lua", "-- function Hidden()\n"
                                                   "function Initialize()\n"
                                                   "end\n"
                                                   "local function helper(a) -- function NotThis()\n"
                                                   "end\n"
                                                   "function\n"
                                                   "  OnNextLine()\n"
                                                   "x = 1 --[[ function AlsoHidden ]] function Kept()\n");
    // Entries keep their parameter lists, and a name may stand on the line after the keyword.
    // Whatever follows "--" on a line is dropped, even after a block comment closes, so Kept is
    // absent.
    EXPECT_EQ(GetLuaScriptFunctions(script.string()),
              (std::vector<std::string>{"Initialize()", "helper(a)", "OnNextLine()"}));
    // A file that cannot be found gives an empty list.
    EXPECT_TRUE(GetLuaScriptFunctions((folder / "missing.lua").string()).empty());
}
