// The login name through the password database.
#include "Platform/OS/LoginName.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace KestrinEngine::Platform {

namespace {

// Produces a login name that can serve as a single folder name. The raw name comes from the
// password database, with USER as the second source, and passes through MakeSafeFolderName
// whatever its source. The limit counts bytes, not letters.
constexpr std::size_t MaxFolderName = 64;
constexpr const char* FallbackLogin = "user";

std::string PasswordDatabaseName()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit; the buffer then gets 16384 bytes.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry, so the result pointer must be tested
    // as well. The name lies inside the buffer and is copied into the returned string before the
    // buffer goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr)
        return {};
    return found->pw_name;
}

bool IsSafeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

} // namespace

std::string MakeSafeFolderName(std::string_view name, std::string_view fallback)
{
    std::string safe;
    // Each byte gives one character, so the result is never longer than the cut name; a letter of
    // two bytes in UTF-8 becomes "__".
    for (char c : name.substr(0, MaxFolderName))
        safe += IsSafeCharacter(c) ? c : '_';
    // This turns ".." into "_.", which no longer names the parent folder.
    if (!safe.empty() && safe.front() == '.')
        safe.front() = '_';
    return safe.empty() ? std::string(fallback) : safe;
}

std::string GetSafeLoginName()
{
    std::string name = PasswordDatabaseName();
    if (name.empty())
        if (const char* user = std::getenv("USER"))
            name = user;
    return MakeSafeFolderName(name, FallbackLogin);
}

} // namespace KestrinEngine::Platform
