// The resource base: loaded flag and load time, the out-of-date test against the file's last write.
#include "Core/Resource.h"
#include "Core/ScopedMessageSink.h"
#include "support/HangLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace KestrinEngine;
namespace fs = std::filesystem;

namespace {

// The smallest concrete Resource: Load reads no file and just calls SetLoaded, so these tests
// exercise the base class's flag, load time and file check on their own.
class FileResource : public Resource {
public:
    // The folder string ends in a slash, so a file name put straight after it stays inside the
    // folder.
    FileResource(const char* name, const fs::path& folder) : Resource(name, 0), folder_(folder.string() + "/") { }
    void Load() override { SetLoaded(); }
    std::string GetDirectory() const override { return folder_; }

private:
    std::string folder_;
};

class ResourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder,
        // which TearDown deletes whole.
        folder_ = fs::temp_directory_path() / ("kestrin_resource_" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test looks at the file.
        std::ofstream(folder_ / "door.lua") << "return {}";
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

} // namespace

TEST_F(ResourceTest, StartsUnloadedAndLoadSetsFlagAndTime)
{
    FileResource resource("door.lua", folder_);
    EXPECT_FALSE(resource.IsLoaded());
    EXPECT_EQ(resource.GetUserCount(), 0);
    const auto before = Resource::Clock::now();
    resource.Load();
    EXPECT_TRUE(resource.IsLoaded());
    EXPECT_GE(resource.GetLoadTime(), before);
    EXPECT_EQ(resource.GetPath(), folder_ / "door.lua");
}

TEST_F(ResourceTest, WaitUntilLoadedWakesWhenAnotherThreadLoads)
{
    FileResource resource("door.lua", folder_);
    // Nothing has loaded yet, so this wait has to run out and return false.
    EXPECT_FALSE(resource.WaitUntilLoaded(std::chrono::milliseconds(1)));
    std::thread loader([&resource] { resource.Load(); });
    // Either thread may come first: a finished load satisfies the wait at once, and the long limit
    // only bounds a hang.
    EXPECT_TRUE(resource.WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(30))));
    loader.join();
    EXPECT_TRUE(resource.WaitUntilLoaded(std::chrono::milliseconds(0)));
}

TEST_F(ResourceTest, OutOfDateAfterARewrite)
{
    FileResource resource("door.lua", folder_);
    resource.Load();
    ScopedMessageSink streams;
    EXPECT_FALSE(resource.IsOutOfDate());
    EXPECT_EQ(streams.TakeOutput(), "");

    std::ofstream(folder_ / "door.lua") << "return { changed = true }";
    // The write time is set two seconds past the load time, because a rewrite straight after the
    // load could carry a time too close to tell apart.
    fs::last_write_time(folder_ / "door.lua", resource.GetLoadTime() + std::chrono::seconds(2));
    streams.TakeOutput();
    EXPECT_TRUE(resource.IsOutOfDate());
    EXPECT_EQ(streams.TakeOutput(), "door.lua has been updated since load\n");
}

TEST_F(ResourceTest, MissingOrEscapingFileIsNeverOutOfDate)
{
    struct Case {
        const char* name;
    };
    // The folder "sub" is not created. A name without a file, one that climbs out, an absolute
    // path and an empty name must all give false and print nothing.
    const Case cases[] = {{"deleted.lua"}, {"../door.lua"}, {"/etc/passwd"}, {""}};
    for (const auto& c : cases) {
        FileResource resource(c.name, folder_ / "sub");
        ScopedMessageSink streams;
        EXPECT_FALSE(resource.IsOutOfDate()) << c.name;
        EXPECT_EQ(streams.TakeOutput(), "") << c.name;
    }
}
