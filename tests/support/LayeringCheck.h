// LayeringCheck: the include arrows between the layers of src/, held to the one table that lists them (the
// README's "Layers" table: each layer with the layers it may include). A layer is a folder below src/
// ("Core", "Graphics", ...), a folder below src/Platform ("Platform/OS", ...), "Game" for src/Game and the
// engine files directly in src/, and "main" for src/main.cpp. In the table "Platform" stands for every
// Platform layer and "every layer" for all of them.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestrinTest {

class LayeringCheck {
public:
    // Layer name to the layers it may include (itself always).
    using ArrowTable = std::map<std::string, std::set<std::string>>;

    // The table read from the Markdown text: the rows of the table whose header starts with "| layer |",
    // first column the layer, last column the comma-separated layers it may include ("—" for none).
    static ArrowTable ReadTable(const std::string& markdown);

    // The layer of a path below src/ ("Core/Console.cpp", "main.cpp"), or "" when it belongs to none.
    static std::string LayerOf(const std::filesystem::path& relativePath);

    // One line per fault, "src/<file>:<line>: ..." for an include the table does not allow and
    // "src/<file>: ..." for a source file outside every listed layer; empty when the tree keeps the table.
    static std::vector<std::string> Check(const std::filesystem::path& sourceRoot, const ArrowTable& table);
};

} // namespace KestrinTest
