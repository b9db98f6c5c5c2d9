// The wrong-type warning of a project file.
#include "Serialization/MemberTypeReport.h"

#include "Core/Messages.h"

namespace KestrinEngine {

// Remembers the first wrong-type member met while a file is read and logs it once, when the report
// is destroyed. Scope objects push and pop keys on the report's stack, and Note joins that stack
// with the member's own key at the moment of the call, so a scope must be alive when its members
// are noted and must end before the report does.
MemberTypeReport::MemberTypeReport(std::string file) : file_(std::move(file))
{
}

MemberTypeReport::~MemberTypeReport()
{
    if (Noted()) {
        LogMessage(file_ + ": cannot use the member " + member_ + ": it is " + found_ + ", not " + expected_ +
                       "; members of the wrong type keep their defaults",
                   Warning);
    }
}

MemberTypeReport::Scope::Scope(MemberTypeReport* report, std::string_view key) : report_(report)
{
    if (report_ != nullptr) {
        report_->scopes_.emplace_back(key);
    }
}

MemberTypeReport::Scope::~Scope()
{
    if (report_ != nullptr) {
        // Removes the newest key, so scopes must end in the reverse of their creation order.
        report_->scopes_.pop_back();
    }
}

void MemberTypeReport::Note(const std::string& member, const std::string& found, const std::string& expected)
{
    if (Noted()) {
        return;
    }
    // The quotes are part of the stored path, so even an empty key leaves member_ non-empty and
    // Noted() true. Scopes Player and Transform with member Scale give "Player/Transform/Scale".
    std::string path(1, '"');
    for (const std::string& scope : scopes_) {
        path.append(scope).append(1, '/');
    }
    path.append(member).append(1, '"');
    member_ = std::move(path);
    found_ = found;
    expected_ = expected;
}

bool MemberTypeReport::Expect(const std::string& member, const Platform::JsonValue& value,
                              Platform::JsonValue::Type type)
{
    using Type = Platform::JsonValue::Type;
    // 7 passes where a Double is expected, and 7.5 where an Integer is.
    const bool number = type == Type::Integer || type == Type::Double;
    if (number ? value.IsNumber() : value.GetType() == type) {
        return true;
    }
    Note(member, Platform::JsonValue::TypeName(value.GetType()),
         number ? "a number" : Platform::JsonValue::TypeName(type));
    return false;
}

const char* MemberTypeReport::TypeName(const rapidjson::Value& value)
{
    if (value.IsNull()) {
        return "null";
    }
    if (value.IsBool()) {
        return "a boolean";
    }
    // Tested before IsNumber, which also holds for doubles: 7.0 is a number, 7 a whole number.
    if (value.IsDouble()) {
        return "a number";
    }
    if (value.IsNumber()) {
        return "a whole number";
    }
    if (value.IsString()) {
        return "a string";
    }
    return value.IsArray() ? "an array" : "an object";
}

} // namespace KestrinEngine
