// The layering wall judged by what the build made: the files each unit of a layer opened and the symbols each
// layer library uses are held to the README's "Layers" table, in the real build and in a copy of the tree with
// an arrow back up planted in each spelling that compiles.
#include "Core/TemplateText.h"
#include "support/BuildLayeringCheck.h"
#include "support/CompileCommands.h"
#include "support/LayeringCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

using KestrinTest::BuildLayeringCheck;
using KestrinTest::CompileCommands;
using KestrinTest::LayeringCheck;

namespace {

LayeringCheck::Table ReadmeTable(const std::filesystem::path& root)
{
    std::ifstream file(root / "README.md");
    std::stringstream text;
    text << file.rdbuf();
    return LayeringCheck::ReadTable(text.str());
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The first include root of a unit's command outside the build tree's published folders (a library's, such
// as SDL's), by its real path; "" when it has none.
std::filesystem::path ForeignIncludeRoot(const CompileCommands::Unit& unit, const std::filesystem::path& published)
{
    static const std::regex root(R"((?:^|\s)(?:-I\s*|-isystem\s+)(\S+))");
    for (auto match = std::sregex_iterator(unit.command.begin(), unit.command.end(), root);
         match != std::sregex_iterator(); ++match) {
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::weakly_canonical((*match)[1].str(), ignored);
        const std::filesystem::path relative = folder.lexically_relative(published);
        if (std::filesystem::is_directory(folder) && (relative.empty() || *relative.begin() == ".."))
            return folder;
    }
    return std::filesystem::path();
}

// The first header directly in src/EditorUI (the driver's floor) that includes only headers of Core and the
// platform, so that a file of any layer compiles it once it has found it.
std::string StandaloneDriverHeader(const std::filesystem::path& src)
{
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]*)")re");
    for (const std::string& header : LayeringCheck::Headers(src)) {
        if (header.rfind("EditorUI/", 0) != 0 || header.find('/', 9) != std::string::npos)
            continue;
        std::ifstream file(src / header);
        std::string line;
        bool standalone = true;
        std::smatch match;
        while (standalone && std::getline(file, line))
            if (std::regex_search(line, match, quoted))
                standalone = match[1].str().rfind("Core/", 0) == 0 || match[1].str().rfind("Platform/", 0) == 0;
        if (standalone)
            return header;
    }
    return std::string();
}

} // namespace

TEST(LayerBuild, EveryUnitOpensOnlyTheLayersItsRowAllows)
{
    const BuildLayeringCheck::Build build{KESTRIN_SOURCE_DIR, KESTRIN_BUILD_DIR};
    int units = 0;
    const std::vector<std::string> faults =
        BuildLayeringCheck::CheckDependencies(build, ReadmeTable(KESTRIN_SOURCE_DIR), units);
    EXPECT_GE(units, 100) << "the build recorded too few units of the layers";
    EXPECT_EQ(faults, std::vector<std::string>{}) << Joined(faults);
}

TEST(LayerBuild, EveryLayerLibraryUsesOnlyTheLibrariesItsRowAllows)
{
    const BuildLayeringCheck::Build build{KESTRIN_SOURCE_DIR, KESTRIN_BUILD_DIR};
    const LayeringCheck::Table table = ReadmeTable(KESTRIN_SOURCE_DIR);
    const auto libraries = BuildLayeringCheck::LayerLibraries(build, table);
    EXPECT_GE(libraries.size(), 10u);
    const std::vector<std::string> faults = BuildLayeringCheck::CheckSymbols(build, table, libraries);
    EXPECT_EQ(faults, std::vector<std::string>{}) << Joined(faults);
}

// Each arrow back up that compiles, planted in a copy of the tree whose build sits inside it as the real one
// does, is refused by the check that sees it: an include by the files the unit opened, a call through a
// redeclared prototype by the library's undefined symbols, a forward declaration by the names declared. Only
// the planted units are built; the symbols of the other layers are the real build's libraries. Configuring
// the copy and compiling its eight units is the test's cost, about ten seconds on a quiet machine.
TEST(LayerBuild, APlantedArrowOfEachKindIsRefused)
{
    KestrinTest::TemporaryFolder root;
    const std::filesystem::path source = KESTRIN_SOURCE_DIR;
    for (const char* part : {"src", "cmake", "Resources/Lists"}) {
        std::filesystem::create_directories((root / part).parent_path());
        std::filesystem::copy(source / part, root / part, std::filesystem::copy_options::recursive);
    }
    for (const char* file : {"CMakeLists.txt", "README.md"})
        std::filesystem::copy_file(source / file, root / file);
    const std::filesystem::path src = std::filesystem::canonical(root / "src");
    const std::filesystem::path build = root / "build";

    const std::string driver = StandaloneDriverHeader(src);
    ASSERT_FALSE(driver.empty());
    // Where a unit's other include root leads back to: filled in once the copy is configured.
    const std::string climb = "CLIMB";
    const struct {
        const char* kind;
        const char* file;
        const char* text;
        const char* check; // "opened", "symbols" or "declares"
    } cases[] = {
        {"absolute", "Core/PlantedAbsolute.cpp", "#include \"SRC/DRIVER\"", "opened"},
        {"climbing out of the build tree", "Core/PlantedClimbing.cpp", "#include \"../../../../src/DRIVER\"",
         "opened"},
        {"through another include root, from the game", "Game/PlantedThroughRoot.cpp", "#include <CLIMB/DRIVER>",
         "opened"},
        {"through another include root, from the engine", "PlantedEngine.cpp", "#include <CLIMB/DRIVER>", "opened"},
        {"through another include root, from the widgets", "EditorUI/Widgets/PlantedDriver.cpp",
         "#include <CLIMB/DRIVER>", "opened"},
        {"digraph", "Core/PlantedDigraph.cpp", "%:include \"../../../../src/DRIVER\"", "opened"},
        {"prototype", "Core/PlantedPrototype.cpp",
         "#include <string>\nnamespace KestrinEngine {\nstd::string NextDuplicateName(const std::string& name);\n}\n"
         "std::string PlantedName() { return KestrinEngine::NextDuplicateName(\"Box\"); }",
         "symbols"},
        {"forward declaration", "Core/PlantedDeclaration.cpp",
         "namespace KestrinEngine {\nclass EditorEngine;\n}\nKestrinEngine::EditorEngine* plantedEditor = nullptr;",
         "declares"},
    };
    // Planted before the copy is configured, so that one configuration finds them; the climb through another
    // include root is written once the unit's command names that root.
    for (const auto& planted : cases)
        root.Write(std::filesystem::path("src") / planted.file, std::string("// planted\n") + planted.text + "\n");

    const std::string configure = std::string("'") + KESTRIN_CMAKE_COMMAND + "' -S '" + root.Path().string() +
                                  "' -B '" + build.string() + "' -G '" KESTRIN_CMAKE_GENERATOR
                                  "' -DKESTRIN_BUILD_TESTS=OFF -DKESTRIN_BUILD_BENCH=OFF > '" +
                                  (root / "configure.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(configure.c_str()), 0) << root.Read("configure.log");

    const std::filesystem::path published = std::filesystem::canonical(build / "include");
    std::map<std::string, std::string> objects; // planted file below src/ to its object
    std::map<std::string, std::string> targets; // and to its target
    std::map<std::string, std::filesystem::path> foreign;
    static const std::regex output(R"( -o (\S+))");
    for (const CompileCommands::Unit& unit : CompileCommands::Read(build)) {
        const std::filesystem::path relative = std::filesystem::path(unit.source).lexically_relative(src);
        std::smatch match;
        if (relative.filename().string().rfind("Planted", 0) != 0 || !std::regex_search(unit.command, match, output))
            continue;
        objects[relative.generic_string()] = match[1].str();
        targets[relative.generic_string()] =
            std::filesystem::path(unit.file).lexically_relative(published).begin()->string();
        foreign[relative.generic_string()] = ForeignIncludeRoot(unit, published);
    }
    ASSERT_EQ(objects.size(), std::size(cases));
    for (const auto& planted : cases) {
        const std::filesystem::path other = foreign[planted.file];
        ASSERT_TRUE(!other.empty() || std::string(planted.text).find(climb) == std::string::npos)
            << planted.file << " has no include root outside the published folders";
        const std::string text = KestrinEngine::TemplateText::ReplaceMarkers(
            std::string("// planted\n") + planted.text + "\n",
            {{climb, (src.lexically_relative(other)).generic_string()}, {"SRC", src.string()}, {"DRIVER", driver}});
        root.Write(std::filesystem::path("src") / planted.file, text);
    }

    std::string make = std::string("'") + KESTRIN_MAKE_PROGRAM + "' -C '" + build.string() + "'";
    for (const auto& [file, object] : objects)
        make += " '" + object + "'";
    make += " > '" + (root / "build.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "every planted arrow compiles:\n" << root.Read("build.log");

    const LayeringCheck::Table table = ReadmeTable(root.Path());
    int units = 0;
    const std::vector<std::string> opened =
        BuildLayeringCheck::CheckDependencies({root.Path(), build}, table, units);
    EXPECT_EQ(units, static_cast<int>(std::size(cases)));
    auto libraries = BuildLayeringCheck::LayerLibraries({KESTRIN_SOURCE_DIR, KESTRIN_BUILD_DIR}, table);
    for (const auto& [file, object] : objects)
        libraries[targets[file]].push_back(build / object);
    const std::vector<std::string> symbols = BuildLayeringCheck::CheckSymbols({root.Path(), build}, table, libraries);
    // The declarations the real tree holds itself are judged by the layering test; here only what was planted.
    std::vector<std::string> declares;
    const std::vector<std::string> own =
        LayeringCheck::CheckDeclarations(std::filesystem::path(KESTRIN_SOURCE_DIR) / "src", table);
    for (const std::string& fault : LayeringCheck::CheckDeclarations(src, table))
        if (std::find(own.begin(), own.end(), fault) == own.end())
            declares.push_back(fault);
    const std::map<std::string, const std::vector<std::string>*> checks{
        {"opened", &opened}, {"symbols", &symbols}, {"declares", &declares}};

    for (const auto& planted : cases) {
        const std::string name = std::filesystem::path(planted.file).filename().string();
        for (const auto& [check, faults] : checks) {
            bool refused = false;
            for (const std::string& fault : *faults)
                refused = refused || (check == "symbols" ? fault.find("(" + name + ".o)") != std::string::npos
                                                         : fault.rfind("src/" + std::string(planted.file), 0) == 0);
            EXPECT_EQ(refused, check == planted.check)
                << planted.kind << " (" << planted.file << "), " << check << ":\n" << Joined(*faults);
        }
    }
    // Nothing but the planted files is refused.
    for (const auto& [check, faults] : checks)
        for (const std::string& fault : *faults)
            EXPECT_NE(fault.find("Planted"), std::string::npos) << check << ": " << fault;
    EXPECT_NE(Joined(symbols).find("NextDuplicateName"), std::string::npos) << Joined(symbols);
    EXPECT_NE(Joined(opened).find("opened src/" + driver + " (EditorUI)"), std::string::npos) << Joined(opened);
}
