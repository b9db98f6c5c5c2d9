// Content names resolve below their folder; names that would leave it are refused.
#include "Platform/OS/ResourcePath.h"

#include <gtest/gtest.h>

using KestrinEngine::Platform::IsSafeFileName;
using KestrinEngine::Platform::ResolveResourcePath;

// Checks the two guards on names that come from content: ResolveResourcePath gives a normalised
// path below its folder or no value, and IsSafeFileName accepts a single path component.
TEST(ResourcePath, ResolvesNamesBelowTheFolder)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // A backslash separates folders just as a slash does, and a "." step drops out of the result.
    const Case cases[] = {
        {"MISC_DEFAULT.png", "Resources/Textures/MISC_DEFAULT.png"},
        {"UI_Elements\\UI_cursor_02.png", "Resources/Textures/UI_Elements/UI_cursor_02.png"},
        {"UI_Elements/./UI_Arrow01.png", "Resources/Textures/UI_Elements/UI_Arrow01.png"},
    };
    for (const auto& c : cases) {
        auto path = ResolveResourcePath("Resources/Textures", c.name);
        ASSERT_TRUE(path.has_value()) << c.name;
        EXPECT_EQ(path->generic_string(), c.expected) << c.name;
    }
}

TEST(ResourcePath, RefusesNamesThatLeaveTheFolder)
{
    // "a/../../b" starts inside the folder, but its second ".." climbs above it, so looking at the
    // first step alone would not do.
    for (const char* name :
         {"", "../secret.txt", "..\\..\\etc\\passwd", "/etc/passwd", "a/../../b", "bad\nname", "tab\tname"})
        EXPECT_FALSE(ResolveResourcePath("Resources/Textures", name).has_value()) << name;
}

TEST(ResourcePath, SafeFileNames)
{
    EXPECT_TRUE(IsSafeFileName("Green Hill Zone"));
    EXPECT_TRUE(IsSafeFileName("Level - 1.json"));
    // The byte 0x7f is the control character DEL and is refused like the line break.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "line\nbreak", "del\x7f"})
        EXPECT_FALSE(IsSafeFileName(name)) << name;
}
