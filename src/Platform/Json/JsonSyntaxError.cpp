// Syntax errors of the small project files' reader.
#include "Platform/Json/JsonSyntaxError.h"

namespace KestrinEngine::Platform {

namespace {

// Joins the message once, when the error is made, and keeps its parts as well, so that a catcher
// can build the error anew with a file name.
std::string Describe(const std::string& file, int line, int column, const std::string& reason)
{
    const std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
    return file.empty() ? where : file + ": " + where;
}

} // namespace

// The base is initialised first, so `Describe` reads `file` and `reason` before they are moved
// from.
JsonSyntaxError::JsonSyntaxError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(Describe(file, line, column, reason))
    , file_(std::move(file))
    , line_(line)
    , column_(column)
    , reason_(std::move(reason))
{
}

} // namespace KestrinEngine::Platform
