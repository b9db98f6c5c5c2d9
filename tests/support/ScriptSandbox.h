// A scratch project folder for script tests: a temporary working directory holding Resources/Scripts with
// the bundled start-up scripts, into which a test writes its own component scripts. The previous working
// directory comes back when the sandbox ends.
#pragma once

#include <filesystem>
#include <string>

namespace KestrinTest {

class ScriptSandbox {
public:
    // `withStartupScripts` copies the bundled lua_reader.lua and cheat_functions.lua.
    explicit ScriptSandbox(bool withStartupScripts = true);
    ~ScriptSandbox();
    ScriptSandbox(const ScriptSandbox&) = delete;
    ScriptSandbox& operator=(const ScriptSandbox&) = delete;

    // Writes Resources/Scripts/Components/<name>.lua.
    void WriteComponentScript(const std::string& name, const std::string& text) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

} // namespace KestrinTest
