// CompileCommands: how the build compiles each unit, read from the build folder's compile_commands.json, and
// such a command turned into a syntax check of another file, so that a test can compile a file exactly as the
// build compiles one of its units (same compiler, flags, definitions and include roots).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace KestrinTest {

class CompileCommands {
public:
    struct Unit {
        std::string file; // as the build names it (a layer's unit: its link in the build tree)
        std::string source; // the file it is, links followed
        std::string directory; // where the command runs
        std::string command;
    };

    // Every unit of the build in `buildFolder`; empty when it has no readable compile_commands.json.
    static std::vector<Unit> Read(const std::filesystem::path& buildFolder);

    // The shell line that checks the syntax of `file` as `unit` is compiled, with `flags` (include roots of
    // its own, say) searched before the build's, the compiler's output written to `log`.
    static std::string SyntaxCheck(const Unit& unit, const std::filesystem::path& file, const std::string& flags,
                                   const std::filesystem::path& log);
};

} // namespace KestrinTest
