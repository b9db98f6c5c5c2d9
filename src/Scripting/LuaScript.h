// A component script, the resource behind "Resources/Scripts/Components/<name>.lua": it checks that the file
// compiles into an instance through the start-up script's ScriptLoader, reads the file's PROPERTY declarations
// (the values the level files store and the editor shows) and hands fresh instances to the script components
// that use it. A second load hot-swaps every user's instance, carrying the declared properties over.
// Main thread only.
#pragma once

#include "Core/Resource.h"
#include "Platform/Lua/LuaRef.h"

#include <istream>
#include <string>
#include <vector>

namespace KestrinEngine {

class LuaComponent;

// One declared script property: the instance field and the type keyword of its declaration.
struct LuaProperty {
    std::string name;
    std::string type;
    bool operator==(const LuaProperty&) const = default;
};

// Calls ScriptLoader (through scriptLoaderRef) with `path` and returns its result; a Lua error, or a loader
// that is not set up, throws Lua::LuaException.
Lua::LuaRef CallScriptLoader(const std::string& path);

class LuaScript : public Resource {
public:
    LuaScript(const char* name, int priority);
    ~LuaScript() override;

    void Load() override;
    std::string GetDirectory() const override { return "Resources/Scripts/"; }

    // Counts holders of the resource (ResourceHandle).
    using Resource::AddUser;
    using Resource::RemoveUser;
    // Lists `user` (again, if it is listed already) and returns a fresh instance for it.
    Lua::LuaRef AddUser(LuaComponent* user);
    // Unlists the first occurrence of `user`, or every occurrence.
    void RemoveUser(LuaComponent* user, bool everyOccurrence);
    // A fresh instance table, or nil when the script is not loaded or its loader fails.
    Lua::LuaRef GetCopy();

    const std::vector<LuaProperty>& GetProperties() const { return properties_; }
    const std::vector<LuaComponent*>& GetUsers() const { return users_; }
    // The script name: the resource name without "Components/" and ".lua".
    std::string GetScriptName() const;
    // Why the last load left the script unloaded: "failed to compile", "raised an error while loading" or
    // "was not found" or "could not be read"; empty before a load and after one that succeeded.
    const std::string& GetLoadProblem() const { return loadProblem_; }

    // The PROPERTY declarations of a script text. A declaration is a word longer than 12 characters that
    // starts with "PROPERTY"; its type runs from the tenth character to the word's last ')'; the word after
    // the next one is the property's name.
    static std::vector<LuaProperty> ScanProperties(std::istream& text);

private:
    // Records and reports why the load of the file at `path` stopped, with the Lua error `detail`.
    void ReportLoadProblem(const std::string& path, const std::string& detail);

    std::vector<LuaComponent*> users_;
    std::vector<LuaProperty> properties_;
    Lua::LuaRef loader_;
    std::string loadProblem_;
};

} // namespace KestrinEngine
