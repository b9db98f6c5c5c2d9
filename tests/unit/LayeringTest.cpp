// The layers of src/ keep the arrows of the README's "Layers" table: no file includes a header of a layer its
// row does not list, and every source file lies in a listed layer.
#include "support/LayeringCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using KestrinTest::LayeringCheck;

namespace {

std::string ReadReadme()
{
    std::ifstream file(std::string(KESTRIN_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

constexpr const char* SmallTable = "Some text.\n\n"
                                   "| layer | folder | may include |\n"
                                   "|---|---|---|\n"
                                   "| `Platform/OS` | `src/Platform/OS` | — |\n"
                                   "| `Core` | `src/Core` | Platform |\n"
                                   "| `Graphics` | `src/Graphics` | Core, Platform |\n"
                                   "| `main` | `src/main.cpp` | every layer |\n"
                                   "\n| other | table |\n";

} // namespace

TEST(Layering, TheSourceTreeKeepsTheReadmeTable)
{
    const LayeringCheck::ArrowTable table = LayeringCheck::ReadTable(ReadReadme());
    ASSERT_TRUE(table.count("Core") && table.count("Platform/OS") && table.count("EditorUI") && table.count("main"))
        << "the README's Layers table was not found";
    for (const std::string& fault : LayeringCheck::Check(std::string(KESTRIN_SOURCE_DIR) + "/src", table))
        ADD_FAILURE() << fault;
}

TEST(Layering, TheTableGivesEachLayerItsArrows)
{
    const LayeringCheck::ArrowTable table = LayeringCheck::ReadTable(SmallTable);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_TRUE(table.at("Platform/OS").empty());
    EXPECT_EQ(table.at("Core"), (std::set<std::string>{"Platform"}));
    EXPECT_EQ(table.at("Graphics"), (std::set<std::string>{"Core", "Platform"}));
    EXPECT_EQ(table.at("main"), (std::set<std::string>{"every layer"}));
}

TEST(Layering, PathsFallInTheirLayers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Core/Console.cpp", "Core"},
        {"Platform/OS/Process.h", "Platform/OS"},
        {"Platform/Audio/Studio/Bank.h", "Platform/Audio"},
        {"Platform/Loose.h", ""},
        {"Engine.h", "Game"},
        {"Game/TypeRegistrations.cpp", "Game"},
        {"main.cpp", "main"},
    };
    for (const auto& [path, layer] : cases)
        EXPECT_EQ(LayeringCheck::LayerOf(path), layer) << path;
}

TEST(Layering, AnArrowBackUpIsReportedWithItsFileAndLine)
{
    KestrinTest::TemporaryFolder src;
    src.Write("Platform/OS/Files.h", "#pragma once\n");
    src.Write("Core/Object.h", "#pragma once\n#include \"Platform/OS/Files.h\"\n#include <vector>\n");
    src.Write("Graphics/Sprite.h", "#pragma once\n#include \"Core/Object.h\"\n");
    src.Write("Core/Bad.cpp", "// uses a sprite\n#include \"Core/Object.h\"\n  #  include \"Graphics/Sprite.h\"\n");
    src.Write("Platform/OS/Worse.cpp", "#include \"Core/Object.h\"\n#include \"ComponentList.txt\"\n");
    src.Write("Platform/Loose.cpp", "\n");
    src.Write("main.cpp", "#include \"Graphics/Sprite.h\"\n");
    const std::vector<std::string> faults = LayeringCheck::Check(src.Path(), LayeringCheck::ReadTable(SmallTable));
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "src/Core/Bad.cpp:3: Core may not include Graphics/Sprite.h (Graphics)",
                          "src/Platform/Loose.cpp: belongs to no layer of the table",
                          "src/Platform/OS/Worse.cpp:1: Platform/OS may not include Core/Object.h (Core)",
                      }));
}
