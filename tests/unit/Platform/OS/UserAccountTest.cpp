// The user's account is the password database's entry for this process's user.
#include "Platform/OS/UserAccount.h"
#include "Platform/OS/KnownFolders.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace KestrinEngine::Platform;

TEST(UserAccount, LoginNameAndHomeFromThePasswordDatabase)
{
    const passwd* entry = getpwuid(getuid());
    if (!entry)
        GTEST_SKIP() << "this user has no password database entry";
    EXPECT_EQ(GetLoginName(), entry->pw_name);
    EXPECT_EQ(GetUserAccount().home, std::filesystem::path(entry->pw_dir));

    // Without $HOME the known folders are found below the entry's home folder.
    KestrinTest::ScopedEnvironment environment;
    environment.Set("HOME", std::nullopt);
    environment.Set("XDG_CONFIG_HOME", std::nullopt);
    environment.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(GetHomeFolder(), std::filesystem::path(entry->pw_dir));
}
