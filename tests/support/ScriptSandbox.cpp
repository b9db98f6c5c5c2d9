// Temporary project folders for script tests.
#include "support/ScriptSandbox.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace KestrinTest {

// The old working directory is read in the initializer, before the body moves the process
// elsewhere.
ScriptSandbox::ScriptSandbox(bool withStartupScripts) : previous_(std::filesystem::current_path())
{
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("kestrin-scripts-" + std::to_string(seed()));
    const auto scripts = root_ / "Resources" / "Scripts";
    // Makes the missing parents as well, so the Scripts folder exists for the copies below.
    std::filesystem::create_directories(scripts / "Components");
    if (withStartupScripts) {
        const auto bundled = std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources" / "Scripts";
        std::filesystem::copy_file(bundled / "lua_reader.lua", scripts / "lua_reader.lua");
        std::filesystem::copy_file(bundled / "cheat_functions.lua", scripts / "cheat_functions.lua");
    }
    // Entered last: if a step above throws, the destructor does not run, and the working directory
    // is still the old one.
    std::filesystem::current_path(root_);
}

ScriptSandbox::~ScriptSandbox()
{
    // Left before the removal, so that the process is not standing in a folder that is being
    // deleted.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

void ScriptSandbox::WriteComponentScript(const std::string& name, const std::string& text) const
{
    std::ofstream file(root_ / "Resources" / "Scripts" / "Components" / (name + ".lua"), std::ios::binary);
    file << text;
    // A file that could not be opened makes the insertion fail too, so this one check covers it.
    if (!file)
        throw std::runtime_error("cannot write test script " + name);
}

} // namespace KestrinTest
