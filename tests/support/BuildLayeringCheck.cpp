// The layering check of a build: Ninja's record of each unit's dependencies, and nm's symbols of each library.
#include "BuildLayeringCheck.h"

#include "support/TemporaryFolder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace KestrinTest {

namespace {

// The output of a shell command, or "" when it fails.
std::string Run(const std::string& command)
{
    // The output goes through a file in a folder that lives until this function returns, so it is
    // read before the return. Error output is mixed in. A failed command and one that prints
    // nothing both give "", which callers have to allow for.
    const TemporaryFolder folder;
    const std::string line = command + " > '" + (folder / "output").string() + "' 2>&1";
    if (std::system(line.c_str()) != 0)
        return std::string();
    return folder.Read("output");
}

std::string Quoted(const std::filesystem::path& path)
{
    // Single quotes keep spaces and dollar signs from the shell; the path itself must not contain
    // a single quote.
    return "'" + path.string() + "'";
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Compares path text only, so callers pass canonical paths. From /r/src, /r/src/a.cpp gives
    // "a.cpp" and is inside, while /r/src2/a.cpp gives "../src2/a.cpp" and is not. The folder
    // itself gives "." and counts as inside.
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

std::string Demangled(const std::string& symbol)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter. A name that is not a
    // mangled C++ one, such as a C function's, sets a status other than 0 and is returned as it
    // is.
    const std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && text ? std::string(text.get()) : symbol;
}

// Where each real file reached by a layer's published folder of the build tree belongs: the row of the path
// its link has there.
std::map<std::filesystem::path, std::string> PublishedLayers(const std::filesystem::path& buildFolder,
                                                              const LayeringCheck::Table& table)
{
    std::map<std::filesystem::path, std::string> layers;
    const std::filesystem::path published = buildFolder / "include";
    std::error_code ignored;
    // With the error code, a build that has no include folder yields an empty map instead of an
    // exception.
    for (const auto& target : std::filesystem::directory_iterator(published, ignored)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target.path(), ignored)) {
            if (!entry.is_symlink())
                continue;
            // Following the link gives the same spelling that CheckDependencies gets for an opened
            // file, so its lookup by path matches.
            const std::filesystem::path real = std::filesystem::weakly_canonical(entry.path(), ignored);
            // The layer comes from the path below the target's folder, not from where the real
            // file lies: include/T/A/B.h is looked up as A/B.h.
            layers[real] = LayeringCheck::LayerOf(table, entry.path().lexically_relative(target.path()));
        }
    }
    return layers;
}

} // namespace

// Walks Ninja's record as a small state machine: a heading line starts a new object, the next
// indented line is its source and fixes the unit and its layer, and the lines after that are the
// files it opened, each judged against that layer. If Ninja fails, the record is empty and so is
// the list of faults; only `units` staying 0 shows that nothing was judged.
std::vector<std::string> BuildLayeringCheck::CheckDependencies(const Build& build, const LayeringCheck::Table& table,
                                                               int& units)
{
    units = 0;
    std::error_code ignored;
    // The source root and build folder are made canonical because IsInside and lexically_relative
    // compare text; a link left in either would make files look foreign.
    const std::filesystem::path root = std::filesystem::weakly_canonical(build.sourceRoot, ignored);
    const std::filesystem::path src = root / "src";
    const std::filesystem::path buildFolder = std::filesystem::weakly_canonical(build.buildFolder, ignored);
    const std::map<std::filesystem::path, std::string> published = PublishedLayers(buildFolder, table);
    std::map<std::string, std::filesystem::path> realPaths; // most headers are opened by many units
    // Remembers each resolved path, so the file system is asked once per spelling. The returned
    // reference stays valid when more entries are added, as std::map does not move its elements.
    const auto real = [&](const std::string& dependency) -> const std::filesystem::path& {
        const auto known = realPaths.find(dependency);
        if (known != realPaths.end())
            return known->second;
        const std::filesystem::path path = dependency;
        // Relative dependencies count from the build folder, not from the directory the test runs
        // in.
        return realPaths[dependency] =
                   std::filesystem::weakly_canonical(path.is_absolute() ? path : buildFolder / path, ignored);
    };

    std::vector<std::string> faults;
    std::stringstream record(Run("'" + build.ninja + "' -C " + Quoted(buildFolder) + " -t deps"));
    std::string line;
    std::string unit; // the unit being read, below src/; "" for one of no layer
    std::string layer;
    bool first = false;
    while (std::getline(record, line)) {
        if (line.empty())
            continue;
        if (line.front() != ' ') { // "<object>: #deps ..."
            // Forgetting the old unit here keeps the files of an object that turns out to have no
            // layer from being charged to the one before it.
            unit.clear();
            first = true;
            continue;
        }
        const std::filesystem::path& file = real(line.substr(line.find_first_not_of(' ')));
        if (first) { // the unit's own source
            first = false;
            // Leaving here keeps `unit` empty, so the rest of this object's files are skipped
            // below.
            if (!IsInside(file, src))
                continue;
            const std::filesystem::path relative = file.lexically_relative(src);
            layer = LayeringCheck::LayerOf(table, relative);
            if (layer.empty())
                continue;
            unit = "src/" + relative.generic_string();
            ++units;
            continue;
        }
        if (unit.empty())
            continue;
        std::string reached;
        // Published files are looked up first, because the row of the link's path takes precedence
        // over the row of the real file, even for one under src/.
        const auto link = published.find(file);
        if (link != published.end())
            reached = link->second;
        else if (IsInside(file, src))
            reached = LayeringCheck::LayerOf(table, file.lexically_relative(src));
        else if (!IsInside(file, root) || IsInside(file, buildFolder))
            continue; // a system header, or a file the build made
        // What gets here is a published file, a file under src/, or one elsewhere in the tree but
        // outside the build folder. The last kind has an empty `reached` and is reported as
        // belonging to no layer.
        const std::string name = file.lexically_relative(root).generic_string();
        if (reached.empty())
            faults.push_back(unit + ": " + layer + " opened " + name + ", which belongs to no layer");
        else if (!LayeringCheck::Allows(table, layer, reached))
            faults.push_back(unit + ": " + layer + " opened " + name + " (" + reached + ")");
    }
    return faults;
}

// Targets without the kestrin_ prefix are left out. Layers that share a target write the same
// single entry. Nothing checks that the archive exists; CheckSymbols reports one that nm cannot
// read.
std::map<std::string, std::vector<std::filesystem::path>> BuildLayeringCheck::LayerLibraries(
    const Build& build, const LayeringCheck::Table& table)
{
    std::map<std::string, std::vector<std::filesystem::path>> libraries;
    for (const auto& [layer, target] : table.targets)
        if (target.rfind("kestrin_", 0) == 0)
            libraries[target] = {build.buildFolder / ("lib" + target + ".a")};
    return libraries;
}

// Works in two passes: first the symbols of all targets are collected, then each undefined one is
// judged. The passes cannot be merged, since the definition may be in a target that is read later.
std::vector<std::string> BuildLayeringCheck::CheckSymbols(
    const Build& build, const LayeringCheck::Table& table,
    const std::map<std::string, std::vector<std::filesystem::path>>& files)
{
    struct Symbols {
        std::set<std::string> defined;
        std::map<std::string, std::string> undefined; // symbol to the file (an archive's member) that uses it
    };
    std::map<std::string, Symbols> targets;
    std::vector<std::string> faults;
    for (const auto& [target, paths] : files) {
        Symbols& symbols = targets[target];
        for (const std::filesystem::path& path : paths) {
            const std::string listing = Run("'" + build.nm + "' -A -g " + Quoted(path));
            // An empty listing is reported as a fault, so an archive that was not built cannot
            // pass as one without symbols.
            if (listing.empty()) {
                faults.push_back(target + ": nm could not read " + path.string());
                continue;
            }
            std::stringstream lines(listing);
            std::string line;
            const std::string prefix = path.string() + ":";
            while (std::getline(lines, line)) {
                // Cuts the path off first, so spaces or colons in it cannot upset the split. For
                // an archive, "m.o:0000 T f" remains, giving "m.o:0000", "T" and "f".
                std::stringstream fields(line.substr(line.rfind(prefix, 0) == 0 ? prefix.size() : 0));
                std::string first, type, symbol;
                fields >> first >> type >> symbol;
                // With the path cut off, an object's line is just "U f": first is "U" and type is
                // "f". They move one place along, and as no colon is found, the type becomes the
                // whole of first, "U".
                if (symbol.empty()) { // an object's own undefined symbol has no value: "<object>:   U <symbol>"
                    symbol = type;
                    type = first.substr(first.rfind(':') + 1);
                    first = first.substr(0, first.rfind(':'));
                }
                // An archive's line still carries its member before the colon; for a plain object
                // the file's own name is used.
                const std::string member = first.find(':') != std::string::npos
                                               ? first.substr(0, first.find(':'))
                                               : path.filename().string();
                // emplace keeps the first member seen using a symbol, so a symbol gives at most
                // one fault per target. Types w and v are weak references that may stay
                // unresolved, so they count neither as used nor as defined.
                if (type == "U")
                    symbols.undefined.emplace(symbol, member);
                else if (type != "w" && type != "v")
                    symbols.defined.insert(symbol);
            }
        }
    }

    std::map<std::string, std::set<std::string>> layersOf;
    for (const auto& [layer, target] : table.targets)
        layersOf[target].insert(layer);
    // A target can hold several layers, and one allowed pair is enough. A target that is not in
    // the table has no layers, so only its own symbols are allowed to it.
    const auto allows = [&](const std::string& user, const std::string& owner) {
        if (user == owner)
            return true;
        for (const std::string& from : layersOf[user])
            for (const std::string& to : layersOf[owner])
                if (LayeringCheck::Allows(table, from, to))
                    return true;
        return false;
    };
    for (const auto& [target, symbols] : targets) {
        for (const auto& [symbol, member] : symbols.undefined) {
            std::string owner;
            bool allowed = false;
            // All definitions are looked at, the target's own included, because an inline function
            // or template may be emitted into several libraries. One allowed definition is enough;
            // otherwise the first refused target in name order is reported.
            for (const auto& [other, theirs] : targets) {
                if (!theirs.defined.count(symbol))
                    continue;
                if (allows(target, other))
                    allowed = true;
                else if (owner.empty())
                    owner = other;
            }
            // An empty owner without permission means that no target here defines the symbol, as
            // with one from the standard library, and it passes.
            if (!allowed && !owner.empty())
                faults.push_back(target + " (" + member + ") uses " + Demangled(symbol) + " of " + owner);
        }
    }
    return faults;
}

} // namespace KestrinTest
