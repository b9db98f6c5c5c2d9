// The user's account through the password database.
#include "Platform/OS/UserAccount.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace KestrinEngine::Platform {

// Looks the user up by real user id, and falls back on the environment only for the login name.
UserAccount GetUserAccount()
{
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u, '\0');
    passwd entry{};
    passwd* found = nullptr;
    UserAccount account;
    // The call also returns 0 when no entry exists, so `found` is tested too. Its strings lie in
    // `buffer` and are copied before it goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        account.loginName = found->pw_name ? found->pw_name : "";
        account.home = found->pw_dir ? found->pw_dir : "";
    }
    return account;
}

std::string GetLoginName()
{
    if (std::string name = GetUserAccount().loginName; !name.empty())
        return name;
    for (const char* variable : {"LOGNAME", "USER"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

} // namespace KestrinEngine::Platform
