// LayeringCheck: the include arrows between the layers of src/, held to the one table that lists them (the
// README's "Layers" table: each layer with its folders below src/ and the layers it may include). A file
// belongs to the row whose folder is the longest one containing it (a row for "EditorUI/Widgets" wins over
// one for "EditorUI"); "src/" in the folder column stands for the files directly in src/, and a file name
// ("main.cpp") for that file. In the "may include" column "Platform" stands for every Platform layer and
// "every layer" for all of them. An include is judged by the file it reaches, in every spelling the compiler
// takes: quotes (the including file's folder first, then src/) or angle brackets (src/), with "./" and ".."
// resolved lexically; an include of a macro cannot be judged and is refused, and so is one that leaves src/
// through "..". A directive may be spelled "#include" or "%:include". This reads the text: the build's own
// record of what each unit opened and which symbols each library uses is judged by BuildLayeringCheck.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestrinTest {

class LayeringCheck {
public:
    struct Table {
        // Layer name to the layers it may include (itself always).
        std::map<std::string, std::set<std::string>> arrows;
        // Folder or file below src/ to its layer; "" for the files directly in src/.
        std::map<std::string, std::string> folders;
        // Layer name to its build target, from the column whose header is "target" (none without it).
        std::map<std::string, std::string> targets;
    };

    // The table read from the Markdown text: the rows of the table whose header starts with "| layer |", first
    // column the layer, the column whose header starts with "folder" its folders (each in backticks; without
    // that column the layer's name is its folder), last column the comma-separated layers it may include
    // ("—" for none).
    static Table ReadTable(const std::string& markdown);

    // True when the table lets layer `from` include a header of layer `to`.
    static bool Allows(const Table& table, const std::string& from, const std::string& to);

    // The layer of a path below src/ ("Core/Console.cpp", "main.cpp"), or "" when it belongs to none.
    static std::string LayerOf(const Table& table, const std::filesystem::path& relativePath);

    // One line per fault, "src/<file>:<line>: ..." for an include the table does not allow and
    // "src/<file>: ..." for a source file outside every listed layer; empty when the tree keeps the table.
    static std::vector<std::string> Check(const std::filesystem::path& sourceRoot, const Table& table);

    // One line per declaration of a class or struct (a forward declaration, a friend, an elaborated "class X*")
    // whose name a layer's row does not allow: a class defined (with a body) in a layer the row does not list
    // and in none it does, "src/<file>:<line>: <layer> declares <name>, a class of <layer>". Names are matched
    // without their namespaces, so a name defined both in an allowed layer and above passes.
    static std::vector<std::string> CheckDeclarations(const std::filesystem::path& sourceRoot, const Table& table);

    // Every header below `sourceRoot`, relative to it, in name order.
    static std::vector<std::string> Headers(const std::filesystem::path& sourceRoot);

    // The first header, in name order, of `folder` below `sourceRoot` ("" for src/ itself): directly in it, or
    // with `below` anywhere below it; relative to `sourceRoot`, "" when there is none.
    static std::string FirstHeader(const std::filesystem::path& sourceRoot, const std::string& folder, bool below);

    // Check of a whole tree: `root`/src held to the table of `root`/README.md. A missing table is a fault.
    static std::vector<std::string> CheckTree(const std::filesystem::path& root);
};

} // namespace KestrinTest
