// The compiler holds the layering wall too: a file placed beside a layer's sources and compiled as the build
// compiles them finds the headers of its own layer and of the layers it links, and no header of a layer its
// row in the README's "Layers" table does not allow, in any spelling that stays inside the published
// folders (a path that leaves them is judged by what the build opened, LayerBuildTest).
#include "Core/TemplateText.h"
#include "support/CompileCommands.h"
#include "support/LayeringCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using KestrinTest::CompileCommands;
using KestrinTest::LayeringCheck;

namespace {

const std::filesystem::path SourceRoot = std::filesystem::path(KESTRIN_SOURCE_DIR) / "src";
const std::filesystem::path PublishedRoot = std::filesystem::path(KESTRIN_BUILD_DIR) / "include";

LayeringCheck::Table ReadmeTable()
{
    std::ifstream file(std::string(KESTRIN_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    return LayeringCheck::ReadTable(text.str());
}

// The first header of each layer (in name order below src/), relative to src/.
std::map<std::string, std::string> FirstHeaders(const LayeringCheck::Table& table)
{
    std::map<std::string, std::string> first;
    for (const std::string& header : LayeringCheck::Headers(SourceRoot))
        first.emplace(LayeringCheck::LayerOf(table, header), header);
    first.erase("");
    return first;
}

// A file planted in a layer's published folder, beside the links of its sources, compiled with the command of
// one of the layer's units; removed when the object goes.
class PlantedUnit {
public:
    PlantedUnit(const LayeringCheck::Table& table, const std::string& layer, const std::string& text)
    {
        const std::string target = table.targets.at(layer);
        std::string folder;
        for (const auto& [path, row] : table.folders)
            if (row == layer && !path.empty() && std::filesystem::is_directory(SourceRoot / path))
                folder = path;
        const std::string published = (PublishedRoot / target).string() + "/";
        for (const CompileCommands::Unit& unit : CompileCommands::Read(KESTRIN_BUILD_DIR))
            if (unit.file.rfind(published, 0) == 0)
                unit_ = unit;
        if (folder.empty() || unit_.command.empty())
            return;
        const std::string name = "LayerWallProbe" + std::to_string(getpid()) + "-" + std::to_string(count_++);
        file_ = PublishedRoot / target / folder / (name + ".cpp");
        std::ofstream(file_) << text;
    }
    ~PlantedUnit()
    {
        std::error_code ignored;
        if (!file_.empty())
            std::filesystem::remove(file_, ignored);
    }
    PlantedUnit(const PlantedUnit&) = delete;
    PlantedUnit& operator=(const PlantedUnit&) = delete;

    bool Ready() const { return !file_.empty(); }
    // The compiler's status; its output in `output`.
    int Compile(std::string& output) const
    {
        const std::string check = CompileCommands::SyntaxCheck(unit_, file_, "", log_ / "compile.log");
        const int status = std::system(check.c_str());
        output = log_.Read("compile.log");
        return status;
    }

private:
    static inline int count_ = 0;
    CompileCommands::Unit unit_;
    std::filesystem::path file_;
    KestrinTest::TemporaryFolder log_;
};

} // namespace

// For every layer target: a file beside its sources sees a header of its own layer, and no header of a layer
// its row does not allow, by quotes or by angle brackets.
TEST(LayerWall, EachLayerTargetSeesOnlyTheLayersItsRowAllows)
{
    const LayeringCheck::Table table = ReadmeTable();
    const std::map<std::string, std::string> headers = FirstHeaders(table);
    ASSERT_TRUE(headers.count("Core") && headers.count("EditorUI")) << "no headers found below " << SourceRoot;
    int layers = 0;
    for (const auto& [layer, target] : table.targets) {
        if (target.rfind("kestrin_", 0) != 0)
            continue; // the executable, above every layer
        ++layers;
        std::string probe;
        for (const auto& [other, header] : headers) {
            if (other == layer)
                probe += "#if !__has_include(\"" + header + "\")\n#error \"" + target + " does not see its own " +
                         header + "\"\n#endif\n";
            else if (!LayeringCheck::Allows(table, layer, other))
                probe += "#if __has_include(\"" + header + "\") || __has_include(<" + header + ">)\n#error \"" +
                         target + " sees " + header + " (" + other + ")\"\n#endif\n";
        }
        const PlantedUnit unit(table, layer, probe);
        ASSERT_TRUE(unit.Ready()) << target << " has no unit compiled from " << (PublishedRoot / target);
        std::string output;
        EXPECT_EQ(unit.Compile(output), 0) << target << ":\n" << output;
    }
    EXPECT_GE(layers, 10);
}

// An include from Core of a header of a higher layer does not compile in any spelling that looks in the
// published folders, where a header of its own layer and of a layer below compiles.
TEST(LayerWall, AnUpwardIncludeDoesNotCompileInAnySpelling)
{
    const LayeringCheck::Table table = ReadmeTable();
    const std::map<std::string, std::string> headers = FirstHeaders(table);
    ASSERT_TRUE(headers.count("Core") && headers.count("Platform/OS") && headers.count("EditorUI"));
    const std::string game = LayeringCheck::FirstHeader(SourceRoot, "Game", true);
    const std::string engine = LayeringCheck::FirstHeader(SourceRoot, "", false); // the engine layer's, in src/
    ASSERT_FALSE(game.empty() || engine.empty());
    const std::string own = std::filesystem::path(headers.at("Core")).filename().string();
    {
        const PlantedUnit allowed(table, "Core",
                                  "#include \"" + own + "\"\n#include \"" + headers.at("Platform/OS") + "\"\n");
        ASSERT_TRUE(allowed.Ready());
        std::string output;
        EXPECT_EQ(allowed.Compile(output), 0) << output;
    }

    const char* spellings[] = {
        "#include \"EDITOR\"",
        "#include <EDITOR>",
        "#include \"../EDITOR\"",
        "#include \"./../EDITOR\"",
        "#include \"Core/../EDITOR\"",
        "#include <Core/../EDITOR>",
        "#define PLANTED_HEADER \"EDITOR\"\n#include PLANTED_HEADER",
        "#include \"GAME\"",
        "#include \"../ENGINE\"",
        "#include \"ENGINE\"",
    };
    for (const char* spelling : spellings) {
        const std::string text = KestrinEngine::TemplateText::ReplaceMarkers(
            std::string(spelling) + "\n", {{"EDITOR", headers.at("EditorUI")}, {"GAME", game}, {"ENGINE", engine}});
        const PlantedUnit upward(table, "Core", text);
        ASSERT_TRUE(upward.Ready());
        std::string output;
        EXPECT_NE(upward.Compile(output), 0) << text;
        EXPECT_TRUE(output.find("No such file") != std::string::npos || output.find("not found") != std::string::npos)
            << text << output;
    }
}

// Every source file of a layer compiles once, through its link in the published folder of its row's target
// (so a sub-floor's files are built by its own target, not also by the floor around it).
TEST(LayerWall, EachSourceCompilesOnceInTheTargetOfItsRow)
{
    const LayeringCheck::Table table = ReadmeTable();
    std::map<std::string, int> compiled;
    for (const CompileCommands::Unit& unit : CompileCommands::Read(KESTRIN_BUILD_DIR)) {
        const std::filesystem::path file = unit.file;
        const std::filesystem::path published = file.lexically_relative(PublishedRoot);
        if (published.empty() || *published.begin() == "..")
            continue;
        const std::string target = published.begin()->string();
        const std::filesystem::path relative = published.lexically_relative(target);
        const std::string layer = LayeringCheck::LayerOf(table, relative);
        EXPECT_EQ(table.targets.count(layer) ? table.targets.at(layer) : "no target", target) << relative;
        EXPECT_EQ(unit.source, (SourceRoot / relative).string()) << "the link does not lead to its file in src/";
        ++compiled[relative.generic_string()];
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot)) {
        const std::string relative = std::filesystem::relative(entry.path(), SourceRoot).generic_string();
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".c") &&
            LayeringCheck::LayerOf(table, relative) != "main") {
            EXPECT_EQ(compiled[relative], 1) << relative;
        }
    }
}

// A sub-floor declared with kestrin_layer inside another layer's folder is published and built by its own
// target, even when the floor around it is declared first; the floor reaches it through the sub-floor's
// published folder, a sub-floor's "../" include of the floor above does not compile, and a header that is
// gone loses its link.
TEST(LayerWall, ASubFloorIsPublishedAndBuiltByItsOwnTarget)
{
    KestrinTest::TemporaryFolder root;
    root.Write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\n"
                                 "project(LayerProbe LANGUAGES CXX)\n"
                                 "set(CMAKE_EXPORT_COMPILE_COMMANDS ON)\n"
                                 "include(\"" KESTRIN_SOURCE_DIR "/cmake/KestrinLayer.cmake\")\n"
                                 "kestrin_layer(probe_editor FOLDERS EditorUI)\n"
                                 "kestrin_layer(probe_widgets FOLDERS EditorUI/Widgets)\n"
                                 "target_link_libraries(probe_editor PUBLIC probe_widgets)\n");
    root.Write("src/EditorUI/Driver.h", "#pragma once\n#include \"EditorUI/Widgets/Button.h\"\nint Drive();\n");
    root.Write("src/EditorUI/Driver.cpp", "#include \"Driver.h\"\nint Drive() { return Press(); }\n");
    root.Write("src/EditorUI/Widgets/Button.h", "#pragma once\nint Press();\n");
    root.Write("src/EditorUI/Widgets/Button.cpp", "#include \"Button.h\"\nint Press() { return 1; }\n");
    root.Write("src/EditorUI/Widgets/Old.h", "#pragma once\n");
    const std::filesystem::path build = root / "build";
    const std::string configure = std::string("'") + KESTRIN_CMAKE_COMMAND + "' -S '" + root.Path().string() +
                                  "' -B '" + build.string() + "' -G '" KESTRIN_CMAKE_GENERATOR "' > '" +
                                  (root / "configure.log").string() + "' 2>&1";
    const std::string make = std::string("'") + KESTRIN_CMAKE_COMMAND + "' --build '" + build.string() + "' > '" +
                             (root / "build.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(configure.c_str()), 0) << root.Read("configure.log");
    ASSERT_EQ(std::system(make.c_str()), 0) << root.Read("build.log");

    const std::filesystem::path published = build / "include";
    EXPECT_EQ(std::filesystem::read_symlink(published / "probe_widgets/EditorUI/Widgets/Button.h"),
              root / "src/EditorUI/Widgets/Button.h");
    EXPECT_TRUE(std::filesystem::is_symlink(published / "probe_widgets/EditorUI/Widgets/Old.h"));
    EXPECT_TRUE(std::filesystem::is_symlink(published / "probe_editor/EditorUI/Driver.h"));
    EXPECT_FALSE(std::filesystem::exists(published / "probe_editor/EditorUI/Widgets"));
    std::set<std::string> units;
    for (const CompileCommands::Unit& unit : CompileCommands::Read(build))
        units.insert(std::filesystem::path(unit.file).lexically_relative(published).generic_string());
    EXPECT_EQ(units,
              (std::set<std::string>{"probe_editor/EditorUI/Driver.cpp", "probe_widgets/EditorUI/Widgets/Button.cpp"}));

    std::filesystem::remove(root / "src/EditorUI/Widgets/Old.h");
    root.Write("src/EditorUI/Widgets/Button.cpp",
               "#include \"Button.h\"\n#include \"../Driver.h\"\nint Press() { return 1; }\n");
    EXPECT_NE(std::system(make.c_str()), 0) << root.Read("build.log");
    EXPECT_NE(root.Read("build.log").find("../Driver.h"), std::string::npos) << root.Read("build.log");
    EXPECT_FALSE(std::filesystem::is_symlink(published / "probe_widgets/EditorUI/Widgets/Old.h"));
}
