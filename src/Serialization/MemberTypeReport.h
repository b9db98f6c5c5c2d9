// The one warning a project file gets for members of a type its reader cannot use. The readers are lenient:
// such a member is passed over and its target keeps its default. While a file is read, the report keeps the
// first such member; when the report ends it prints, once for the file,
//   <file>: cannot use the member "<path>": it is <found>, not <expected>; members of the wrong type keep their
//   defaults
// at warning level. Nothing is printed when every member was usable.
#pragma once

#include "Platform/Json/JsonValue.h"

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

namespace KestrinEngine {

class MemberTypeReport {
public:
    // While a scope lives, the members noted through its report are named below its key (the keys of nested
    // scopes joined with "/"). A scope of no report does nothing.
    class Scope {
    public:
        Scope(MemberTypeReport* report, std::string_view key);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MemberTypeReport* report_;
    };

    explicit MemberTypeReport(std::string file);
    ~MemberTypeReport();
    MemberTypeReport(const MemberTypeReport&) = delete;
    MemberTypeReport& operator=(const MemberTypeReport&) = delete;

    // Keeps the member when it is the first one noted. `member` is its path of keys ("Default", "Quick
    // Window/x"), `expected` what its reader takes ("a string").
    void Note(const std::string& member, const std::string& found, const std::string& expected);
    // Notes the member unless its value is of that type; a number type accepts integers and doubles alike.
    // True when the value is of that type.
    bool Expect(const std::string& member, const Platform::JsonValue& value, Platform::JsonValue::Type type);

    // The type of a level or archetype file's value, as the message names it.
    static const char* TypeName(const rapidjson::Value& value);

    bool Noted() const { return !member_.empty(); }

private:
    std::string file_;
    std::vector<std::string> scopes_;
    std::string member_;
    std::string found_;
    std::string expected_;
};

} // namespace KestrinEngine
