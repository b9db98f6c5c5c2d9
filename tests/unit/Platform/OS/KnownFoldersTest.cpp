// Known folders from the XDG variables, the user-dirs.dirs file and the home folder's usual names.
#include "Platform/OS/KnownFolders.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

TEST(KnownFolders, LookUpOrder)
{
    TemporaryFolder home;
    ScopedEnvironment environment;
    environment.Set("HOME", home.Path().string());
    environment.Set("XDG_CONFIG_HOME", std::nullopt);
    environment.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    environment.Set("XDG_PICTURES_DIR", std::nullopt);
    const std::string h = home.Path().string();

    // No user-dirs.dirs: the usual names below the home folder.
    EXPECT_EQ(Platform::GetKnownFolderPath("Documents"), h + "/Documents/");
    EXPECT_EQ(Platform::GetKnownFolderPath("Pictures"), h + "/Pictures/");
    EXPECT_EQ(Platform::GetKnownFolderPath("Screenshots"), h + "/Pictures/Screenshots/");
    EXPECT_EQ(Platform::GetKnownFolderPath("Music"), "");

    // The desktop's file, with $HOME and absolute values, comments and a later assignment winning.
    home.Write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                         "XDG_PICTURES_DIR=\"/srv/pictures\"\n"
                                         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(Platform::GetKnownFolderPath("Documents"), h + "/Dokumente/");
    EXPECT_EQ(Platform::GetKnownFolderPath("Pictures"), h + "/Bilder/");

    // XDG_CONFIG_HOME moves the file; the variables themselves win over it.
    environment.Set("XDG_CONFIG_HOME", (home / "elsewhere").string());
    EXPECT_EQ(Platform::GetKnownFolderPath("Documents"), h + "/Documents/");
    environment.Set("XDG_DOCUMENTS_DIR", "/data/docs");
    EXPECT_EQ(Platform::GetKnownFolderPath("Documents"), "/data/docs/");
}

TEST(KnownFolders, CreateFoldersMakesEveryMissingParent)
{
    TemporaryFolder folder;
    const auto deep = folder / "a/b/c/Games/Idrazel/Logs";
    EXPECT_TRUE(Platform::CreateFolders(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(Platform::CreateFolders(deep));
    folder.Write("file", "x");
    EXPECT_FALSE(Platform::CreateFolders(folder / "file/below"));
}
