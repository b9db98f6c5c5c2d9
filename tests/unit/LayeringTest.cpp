// The layers of src/ keep the arrows of the README's "Layers" table: no file includes a header of a layer its
// row does not list, in any spelling this reads, and every source file lies in a listed layer; no class of a
// higher layer is declared below it.
#include "Core/TemplateText.h"
#include "support/LayeringCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using KestrinEngine::TemplateText::ReplaceMarkers;
using KestrinTest::LayeringCheck;

namespace {

// Returns the text of the project's own README. If the file can't be opened the result is an empty
// string, not an error, so a test that depends on its table has to check that rows were read.
std::string ReadReadme()
{
    std::ifstream file(std::string(KESTRIN_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A table small enough to judge by eye, with the awkward cases in it: prose before and another
// table after, a row without arrows, a row with two places (Game), a layer whose name is not its
// folder (Editor widgets), and a folder nested in another row's folder. The expected faults in the
// tests below depend on these rows, so a changed row changes them too.
constexpr const char* SmallTable = "Some text.\n\n"
                                   "| layer | folder | may include |\n"
                                   "|---|---|---|\n"
                                   "| `Platform/OS` | `src/Platform/OS` | — |\n"
                                   "| `Core` | `src/Core` | Platform |\n"
                                   "| `Graphics` | `src/Graphics` | Core, Platform |\n"
                                   "| `Game` | `src/Game`, and the files directly in `src/` | Core, Graphics |\n"
                                   "| `Editor widgets` | `src/EditorUI/Widgets` | Game, Core |\n"
                                   "| `EditorUI` | `src/EditorUI` | Editor widgets, Game, Core |\n"
                                   "| `main` | `src/main.cpp` | every layer |\n"
                                   "\n| other | table |\n";

} // namespace

// Runs the whole check on the real sources and reports each fault as a failure of its own, so one
// run lists them all.
TEST(Layering, TheSourceTreeKeepsTheReadmeTable)
{
    const LayeringCheck::Table table = LayeringCheck::ReadTable(ReadReadme());
    // Four known rows stand for the whole table. Stopping here makes a renamed heading or a moved
    // README show up as a table that was not read, not as a puzzling list of faults or a pass over
    // nothing.
    ASSERT_TRUE(table.arrows.count("Core") && table.arrows.count("Platform/OS") && table.arrows.count("EditorUI") &&
                table.arrows.count("main"))
        << "the README's Layers table was not found";
    for (const std::string& fault : LayeringCheck::CheckTree(KESTRIN_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

// Pins what the parser keeps from each cell, since the other tests in this file build on it.
TEST(Layering, TheTableGivesEachLayerItsArrowsAndFolders)
{
    const LayeringCheck::Table table = LayeringCheck::ReadTable(SmallTable);
    // Seven layer rows count. The heading, the dashes below it and the row of the second table
    // must not become layers.
    ASSERT_EQ(table.arrows.size(), 7u);
    // A dash in the last column means no arrows at all, not an arrow to a layer called by the
    // dash.
    EXPECT_TRUE(table.arrows.at("Platform/OS").empty());
    // Arrows stay as the cell spells them: "Platform" is not widened to "Platform/OS" here, and
    // "every layer" below stays a phrase. Their meaning is worked out later, when an include is
    // judged.
    EXPECT_EQ(table.arrows.at("Core"), (std::set<std::string>{"Platform"}));
    EXPECT_EQ(table.arrows.at("Graphics"), (std::set<std::string>{"Core", "Platform"}));
    EXPECT_EQ(table.arrows.at("main"), (std::set<std::string>{"every layer"}));
    // The map goes from folder to layer, with the leading src/ cut off. Seven rows give eight
    // entries, because Game also owns the files directly in src/, kept under the empty path.
    EXPECT_EQ(table.folders, (std::map<std::string, std::string>{{"Platform/OS", "Platform/OS"},
                                                                 {"Core", "Core"},
                                                                 {"Graphics", "Graphics"},
                                                                 {"Game", "Game"},
                                                                 {"", "Game"},
                                                                 {"EditorUI/Widgets", "Editor widgets"},
                                                                 {"EditorUI", "EditorUI"},
                                                                 {"main.cpp", "main"}}));
}

// A path belongs to the row with the longest folder that contains it, compared by whole path
// parts. EditorUI/Widgets/Button.h matches both EditorUI and EditorUI/Widgets and goes to the
// longer, while EditorUI/WidgetsMore.h only shares letters with the longer one and stays in
// EditorUI. The empty path takes only files directly in src/, so Loose/File.cpp has no layer
// instead of falling to Game.
TEST(Layering, PathsFallInTheRowOfTheirLongestFolder)
{
    const LayeringCheck::Table readme = LayeringCheck::ReadTable(ReadReadme());
    const LayeringCheck::Table small = LayeringCheck::ReadTable(SmallTable);
    // Each case refers to one of the two tables above without copying it, so both have to outlive
    // the array.
    const struct {
        const LayeringCheck::Table& table;
        const char* path;
        const char* layer;
    } cases[] = {
        {readme, "Core/Console.cpp", "Core"},
        {readme, "Platform/OS/Process.h", "Platform/OS"},
        {readme, "Platform/Audio/Studio/Bank.h", "Platform/Audio"},
        {readme, "Platform/Loose.h", ""},
        {readme, "Engine.h", "Game"},
        {readme, "Game/TypeRegistrations.cpp", "Game"},
        {readme, "main.cpp", "main"},
        {readme, "Loose/File.cpp", ""},
        {small, "EditorUI/Widgets/Button.h", "Editor widgets"},
        {small, "EditorUI/Widgets/Lists/Row.cpp", "Editor widgets"},
        {small, "EditorUI/WidgetsMore.h", "EditorUI"},
        {small, "EditorUI/EditorEngine.cpp", "EditorUI"},
        {small, "main.cpp", "main"},
        {small, "Engine.cpp", "Game"},
        {small, "Core", "Core"},
    };
    for (const auto& [table, path, layer] : cases)
        EXPECT_EQ(LayeringCheck::LayerOf(table, path), layer) << path;
}

// Checks the exact text and order of the report on a tree with legal and illegal includes mixed.
// The legal ones matter as much: Core may reach Platform/OS through its "Platform" arrow, and
// main.cpp may reach Graphics through "every layer".
TEST(Layering, AnArrowBackUpIsReportedWithItsFileAndLine)
{
    KestrinTest::TemporaryFolder src;
    src.Write("Platform/OS/Files.h", "#pragma once\n");
    src.Write("Core/Object.h", "#pragma once\n#include \"Platform/OS/Files.h\"\n#include <vector>\n");
    src.Write("Graphics/Sprite.h", "#pragma once\n#include \"Core/Object.h\"\n");
    // The fault is on the third line and has blanks before and after the hash, which the
    // preprocessor accepts, so the reader must accept them too. The comment line still counts
    // towards the line number.
    src.Write("Core/Bad.cpp", "// uses a sprite\n#include \"Core/Object.h\"\n  #  include \"Graphics/Sprite.h\"\n");
    // Only the first include is a fault. ComponentList.txt names no file of this tree, so it has
    // no layer to be judged by.
    src.Write("Platform/OS/Worse.cpp", "#include \"Core/Object.h\"\n#include \"ComponentList.txt\"\n");
    src.Write("Platform/Loose.cpp", "\n");
    src.Write("main.cpp", "#include \"Graphics/Sprite.h\"\n");
    // Check takes the source folder itself and a table, whereas CheckTree takes the project root.
    // Faults are still written with src/ in front, whatever the folder is called on disk, and come
    // in path order: Core/Bad.cpp, Platform/Loose.cpp, Platform/OS/Worse.cpp.
    const std::vector<std::string> faults = LayeringCheck::Check(src.Path(), LayeringCheck::ReadTable(SmallTable));
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "src/Core/Bad.cpp:3: Core may not include Graphics/Sprite.h (Graphics)",
                          "src/Platform/Loose.cpp: belongs to no layer of the table",
                          "src/Platform/OS/Worse.cpp:1: Platform/OS may not include Core/Object.h (Core)",
                      }));
}

// Each spelling that reaches a higher layer, planted in a small tree, is refused with what it reaches; the
// spellings that stay inside the layer or go down pass.
TEST(Layering, EverySpellingOfAnArrowBackUpIsRefused)
{
    // When the written path is already relative to src/, the fault names it once; when it has to
    // be resolved first, the fault adds "that is" and the result. From src/Core,
    // "../Graphics/Sprite.h" resolves to Graphics/Sprite.h. An include through a macro is refused
    // outright, because its target can't be read from the line.
    const struct {
        const char* text;
        const char* fault; // "" when the include is allowed
    } cases[] = {
        {"#include \"Graphics/Sprite.h\"", "Core may not include Graphics/Sprite.h (Graphics)"},
        {"#include <Graphics/Sprite.h>", "Core may not include <Graphics/Sprite.h> (Graphics)"},
        {"#include \"../Graphics/Sprite.h\"",
         "Core may not include ../Graphics/Sprite.h, that is Graphics/Sprite.h (Graphics)"},
        {"#include \"./../Graphics/Sprite.h\"",
         "Core may not include ./../Graphics/Sprite.h, that is Graphics/Sprite.h (Graphics)"},
        {"#include \"Core/../Graphics/Sprite.h\"",
         "Core may not include Core/../Graphics/Sprite.h, that is Graphics/Sprite.h (Graphics)"},
        {"#include <Core/../Graphics/Sprite.h>",
         "Core may not include <Core/../Graphics/Sprite.h>, that is Graphics/Sprite.h (Graphics)"},
        {"#include \"../Engine.h\"", "Core may not include ../Engine.h, that is Engine.h (Game)"},
        {"#include \"../EditorUI/Widgets/Button.h\"",
         "Core may not include ../EditorUI/Widgets/Button.h, that is EditorUI/Widgets/Button.h (Editor widgets)"},
        {"#include SPRITE_HEADER", "includes the macro SPRITE_HEADER, whose layer cannot be judged"},
        {"#include SPRITE(Sprite) // the sprite", "includes the macro SPRITE(Sprite), whose layer cannot be judged"},
        {"#include \\\n  \"Graphics/Sprite.h\"", "Core may not include Graphics/Sprite.h (Graphics)"},
        {"%:include \"Graphics/Sprite.h\"", "Core may not include Graphics/Sprite.h (Graphics)"},
        {"#include \"../../outside.h\"", "includes ../../outside.h, which lies outside src/"},
        {"#include \"Object.h\"", ""},
        {"#include \"./Object.h\"", ""},
        {"#include \"../Core/Object.h\"", ""},
        {"#include <Platform/OS/Files.h>", ""},
        {"#include \"Widgets/Button.h\"", ""}, // not a file of src/ from Core
        {"#include <vector>", ""},
    };
    // Each case gets a fresh tree, so the planted file is the only possible source of a fault.
    for (const auto& [text, fault] : cases) {
        KestrinTest::TemporaryFolder root;
        // Lies beside src/, exactly where "../../outside.h" leads from src/Core, so that case
        // reaches a real file outside the layers.
        root.Write("outside.h", "#pragma once\n");
        root.Write("src/Platform/OS/Files.h", "#pragma once\n");
        root.Write("src/Core/Object.h", "#pragma once\n");
        root.Write("src/Graphics/Sprite.h", "#pragma once\n");
        root.Write("src/Engine.h", "#pragma once\n");
        // From Core this header is reached by "../EditorUI/Widgets/Button.h". Plain
        // "Widgets/Button.h" would need src/Core/Widgets or src/Widgets, and neither exists, so it
        // is not an arrow.
        root.Write("src/EditorUI/Widgets/Button.h", "#pragma once\n");
        root.Write("src/Core/Planted.cpp", std::string("// planted\n") + text + "\n");
        const std::vector<std::string> faults =
            LayeringCheck::Check(root / "src", LayeringCheck::ReadTable(SmallTable));
        if (*fault)
            EXPECT_EQ(faults, std::vector<std::string>{std::string("src/Core/Planted.cpp:2: ") + fault}) << text;
        else
            EXPECT_EQ(faults, std::vector<std::string>{}) << text;
    }
}

// A sub-floor keeps its own arrows: the widgets may not reach the driver above them, the driver may use them.
TEST(Layering, ASubFloorIsHeldToItsOwnRow)
{
    KestrinTest::TemporaryFolder src;
    src.Write("Core/Object.h", "#pragma once\n");
    // Found beside the including file, this is EditorUI/Widgets/Button.h, a header of the row
    // Editor widgets, which the EditorUI row lists.
    src.Write("EditorUI/EditorEngine.h", "#pragma once\n#include \"Widgets/Button.h\"\n");
    src.Write("EditorUI/Widgets/Button.h", "#pragma once\n#include \"Core/Object.h\"\n");
    src.Write("EditorUI/Widgets/Button.cpp", "#include \"Button.h\"\n#include \"../EditorEngine.h\"\n");
    const std::vector<std::string> faults = LayeringCheck::Check(src.Path(), LayeringCheck::ReadTable(SmallTable));
    EXPECT_EQ(faults, (std::vector<std::string>{"src/EditorUI/Widgets/Button.cpp:2: Editor widgets may not include "
                                                "../EditorEngine.h, that is EditorUI/EditorEngine.h (EditorUI)"}));
}

// A copy of the real tree and its README passes; each forbidden spelling planted in it in turn fails, naming
// the planted file and line.
TEST(Layering, APlantedArrowBackUpFailsTheCheckOfACopyOfTheTree)
{
    KestrinTest::TemporaryFolder root;
    const std::filesystem::path source = KESTRIN_SOURCE_DIR;
    // Files are planted and removed below, so the test works on a copy and leaves the real sources
    // alone.
    std::filesystem::copy(source / "src", root / "src", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(source / "README.md", root / "README.md");
    // The copy has to pass before anything is planted; otherwise the count of one fault below
    // would not show that the planted line caused it.
    EXPECT_EQ(LayeringCheck::CheckTree(root.Path()), std::vector<std::string>{});

    // Real headers are looked up instead of named, so the test survives renames. The last one must
    // lie directly in src/, since "../ENGINE" is written from src/Core.
    const std::string editor = LayeringCheck::FirstHeader(root / "src", "EditorUI", true);
    const std::string game = LayeringCheck::FirstHeader(root / "src", "Game", true);
    const std::string engine = LayeringCheck::FirstHeader(root / "src", "", false);
    ASSERT_FALSE(editor.empty() || game.empty() || engine.empty());
    const std::vector<std::pair<std::string, std::string>> headers{
        {"EDITOR", editor}, {"GAME", game}, {"ENGINE", engine}};
    const struct {
        const char* file;
        const char* text;
        // Counted with the comment line that is put in front: 2 for a single include, 3 when a
        // define comes before it, and 0 for a fault that concerns the whole file and carries no
        // line.
        int line;
        const char* names; // what the fault names; EDITOR, GAME and ENGINE stand for the headers above
    } cases[] = {
        {"Core/Planted.cpp", "#include \"EDITOR\"", 2, "EDITOR"},
        {"Core/Planted.cpp", "#include <EDITOR>", 2, "EDITOR"},
        {"Core/Planted.cpp", "#include \"../EDITOR\"", 2, "EDITOR"},
        {"Core/Planted.cpp", "#include \"./../EDITOR\"", 2, "EDITOR"},
        {"Core/Planted.cpp", "#include \"Core/../EDITOR\"", 2, "EDITOR"},
        {"Core/Planted.h", "#define PLANTED_HEADER \"EDITOR\"\n#include PLANTED_HEADER", 3, "PLANTED_HEADER"},
        {"Core/Planted.cpp", "#include \"GAME\"", 2, "GAME"},
        {"Core/Planted.cpp", "#include \"../ENGINE\"", 2, "ENGINE"},
        {"Platform/OS/Planted.cpp", "#include \"../../Core/Planted.h\"", 2, "Core/Planted.h"},
        {"Planted/Loose.cpp", "", 0, "belongs to no layer"},
    };
    // Has to exist before the loop: the Platform/OS case includes it, and a path to no file would
    // not be judged as an arrow into Core.
    root.Write("src/Core/Planted.h", "#pragma once\n");
    for (const auto& [file, text, line, names] : cases) {
        const std::string planted = ReplaceMarkers(std::string("// planted\n") + text + "\n", headers);
        // Read before the overwrite, because Core/Planted.h must get its old text back for the
        // cases after it.
        const std::string before = root.Read(std::filesystem::path("src") / file);
        root.Write(std::filesystem::path("src") / file, planted);
        const std::vector<std::string> faults = LayeringCheck::CheckTree(root.Path());
        const std::string at = "src/" + std::string(file) + (line ? ":" + std::to_string(line) + ": " : ": ");
        // Exactly one fault proves that the planted line is caught and nothing else is blamed. It
        // also has to stop the test, since the next lines read the first element.
        ASSERT_EQ(faults.size(), 1u) << planted;
        EXPECT_EQ(faults.front().rfind(at, 0), 0u) << faults.front();
        const std::string named = ReplaceMarkers(names, headers);
        EXPECT_NE(faults.front().find(named), std::string::npos) << faults.front();
        // Undoes the planting so that faults don't pile up from case to case.
        if (std::string(file) == "Core/Planted.h")
            root.Write("src/Core/Planted.h", before);
        else
            std::filesystem::remove(root / "src" / file);
    }
    // Passing again shows that each case was undone completely.
    EXPECT_EQ(LayeringCheck::CheckTree(root.Path()), std::vector<std::string>{});
}

// A layer declares classes of its own layer and of the layers below it; a class defined only in a layer its
// row does not list is refused in each form a declaration takes.
TEST(Layering, AClassOfAHigherLayerDeclaredBelowItIsRefused)
{
    // A declaration needs no include, so the include check can't see this kind of arrow. Object is
    // defined in Core itself and Unknown in no layer, so neither is a fault; "enum class Sprite"
    // introduces an enumeration of its own and does not name the class.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"class Sprite;", true},
        {"struct Sprite;", true},
        {"template <typename T> class Sprite;", true},
        {"    friend class Sprite;", true},
        {"void Use(class Sprite* sprite);", true},
        {"void Use(const struct Sprite& sprite);", true},
        {"class Object;", false},
        {"class Unknown;", false},
        {"enum class Sprite : int;", false},
        {"// a class Sprite; in a comment", false},
    };
    for (const auto& [text, refused] : cases) {
        KestrinTest::TemporaryFolder src;
        src.Write("Core/Object.h", "#pragma once\nclass Object {\n};\n");
        // Holds the definition that makes Sprite a class of Graphics, with "final" and a base to
        // read past. The declaration of Object after it points downwards and must neither be
        // refused nor make Object a class of Graphics.
        src.Write("Graphics/Sprite.h", "#pragma once\nclass Sprite final : public Object {\n};\nclass Object;\n");
        src.Write("Core/Planted.h", std::string("#pragma once\n") + text + "\n");
        const std::vector<std::string> faults =
            LayeringCheck::CheckDeclarations(src.Path(), LayeringCheck::ReadTable(SmallTable));
        if (refused)
            EXPECT_EQ(faults,
                      std::vector<std::string>{"src/Core/Planted.h:2: Core declares Sprite, a class of Graphics"})
                << text;
        else
            EXPECT_EQ(faults, std::vector<std::string>{}) << text;
    }
}

// No layer of the tree declares a class of a layer its row does not allow.
TEST(Layering, NoLayerDeclaresAClassOfALayerAboveIt)
{
    for (const std::string& fault : LayeringCheck::CheckDeclarations(std::filesystem::path(KESTRIN_SOURCE_DIR) / "src",
                                                                     LayeringCheck::ReadTable(ReadReadme())))
        ADD_FAILURE() << fault;
}
