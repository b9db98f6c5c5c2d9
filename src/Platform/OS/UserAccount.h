// The account of the user running the program, from the password database: the login name (the editor puts
// it into error reports' subjects) and the home folder (the known folders are found below it).
#pragma once

#include <filesystem>
#include <string>

namespace KestrinEngine::Platform {

struct UserAccount {
    std::string loginName;
    std::filesystem::path home;
};

// The password database's entry for this process's user; empty fields when it has none.
UserAccount GetUserAccount();

// The entry's login name; $LOGNAME or $USER when there is no entry; else empty.
std::string GetLoginName();

} // namespace KestrinEngine::Platform
