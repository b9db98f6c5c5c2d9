// BuildLayeringCheck: the layering wall judged by what the build made, not by how a file spells its includes.
// Every unit's dependencies as Ninja recorded them (the files the compiler opened) are mapped to their layer
// by real path and held to the unit's row of the README's "Layers" table; every layer library's undefined
// symbols are held to the libraries its row allows: a symbol defined in no layer library (a system library's)
// or in an allowed one passes, one defined only in another layer's library is refused.
#pragma once

#include "support/LayeringCheck.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace KestrinTest {

class BuildLayeringCheck {
public:
    // Where a tree and its build lie, and the tools that read the build.
    struct Build {
        std::filesystem::path sourceRoot; // holds src/ and README.md
        std::filesystem::path buildFolder; // the Ninja build of that tree
        std::string ninja = KESTRIN_MAKE_PROGRAM;
        std::string nm = KESTRIN_NM;
    };

    // One line per file a unit of a layer opened that its row does not allow, "src/<unit>: <layer> opened
    // src/<file> (<layer of the file>)", and per file of the tree outside src/ that belongs to no layer; a
    // published file (a link in a layer's folder of the build tree) belongs to the row of its path there. Units
    // of no layer (the tests') are not judged. `units` is set to the number of layer units judged.
    static std::vector<std::string> CheckDependencies(const Build& build, const LayeringCheck::Table& table,
                                                      int& units);

    // Each layer target's archive in the build folder (lib<target>.a), by target.
    static std::map<std::string, std::vector<std::filesystem::path>> LayerLibraries(const Build& build,
                                                                                  const LayeringCheck::Table& table);

    // One line per undefined symbol of a target's files (archives or objects) that none of them and no library
    // its row allows defines but another layer target's does: "<target> (<file>) uses <symbol, demangled> of
    // <defining target>".
    static std::vector<std::string> CheckSymbols(const Build& build, const LayeringCheck::Table& table,
                                                 const std::map<std::string, std::vector<std::filesystem::path>>& files);
};

} // namespace KestrinTest
