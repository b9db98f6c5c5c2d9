// Screenshots: the file name rule, the upright 24-bit BMP, unique names within one second, writers finished
// before shutdown, failures reported, and the capture of the frame just drawn from a real GL context.
#include "Core/ScreenshotWriter.h"

#include "Core/Messages.h"

#include "support/GLTestContext.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

using namespace KestrinEngine;
namespace fs = std::filesystem;

namespace {

// Collects the messages the writers report, and gives each test its own Pictures folder.
class ScreenshotMessages {
protected:
    // The sink can be called from writer threads while the test thread reads, so messages_ is
    // touched only under lock_. The lambda holds this, which ties it to the fixture's lifetime.
    void CollectMessages()
    {
        SetMessageSink([this](const std::string& text, int level) {
            std::lock_guard<std::mutex> guard(lock_);
            messages_.emplace_back(text, level);
        });
    }
    // Takes the lambda out before the members it uses are destroyed, since a destructor's body
    // runs ahead of its members' destruction.
    ~ScreenshotMessages() { SetMessageSink({}); }

    // Returns an empty list while the folder does not exist. Directory iteration has no defined
    // order, so the paths are sorted to give the tests a stable one.
    std::vector<fs::path> Screenshots() const
    {
        std::vector<fs::path> files;
        if (fs::exists(pictures_ / "Idrazel"))
            for (const auto& entry : fs::directory_iterator(pictures_ / "Idrazel"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Returns a copy made under the lock, so a test can go through it while writers still report.
    std::vector<std::pair<std::string, int>> Messages()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return messages_;
    }

    KestrinTest::TemporaryFolder folder_;
    // Initialised from folder_, so it has to stay declared after it.
    fs::path pictures_ = folder_.Path();
    std::mutex lock_;
    std::vector<std::pair<std::string, int>> messages_;
};

class ScreenshotFiles : public testing::Test, protected ScreenshotMessages {
protected:
    void SetUp() override { CollectMessages(); }
};

class ScreenshotCapture : public KestrinTest::GLTestContext, protected ScreenshotMessages {
protected:
    // This override replaces the base fixture's SetUp, so that one is called by hand to get the GL
    // context. The sink goes in afterwards and does not collect messages from that step.
    void SetUp() override
    {
        KestrinTest::GLTestContext::SetUp();
        CollectMessages();
    }
};

// Pixels bottom row first, as OpenGL gives them: row r holds the colour (r, 2r, 255 - r).
std::vector<unsigned char> RowPattern(int width, int height)
{
    std::vector<unsigned char> pixels;
    // The casts keep the low eight bits, so values repeat in tall images: row 719 holds red 719 -
    // 512 = 207, and its blue, 255 - 719 = -464, is stored as 48.
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(2 * r),
                                         static_cast<unsigned char>(255 - r)});
    return pixels;
}

struct Image {
    int width = 0, height = 0, components = 0;
    std::vector<unsigned char> pixels;
};

// Reads a picture back with its top row first. The last argument asks for three channels, so
// pixels holds width * height * 3 bytes whatever the file has, while components keeps the file's
// own count. If decoding fails, pixels stays empty.
Image Load(const fs::path& path)
{
    Image image;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &image.components, 3);
    if (data) {
        image.pixels.assign(data, data + image.width * image.height * 3);
        // The decoder's buffer belongs to the caller, so it is released once its bytes are copied.
        stbi_image_free(data);
    }
    return image;
}

} // namespace

TEST(ScreenshotWriter, FileNamesHaveNoLeadingZeros)
{
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so month 2 below is March and appears as 3
    // in the name.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 30;
    EXPECT_EQ(ScreenshotWriter::FileNameFor(time, 1), "Screenshot_2026-3-7_9-5-30.bmp");
    // The second argument is the picture's number within the second: 1 adds nothing to the name, 2
    // adds "_2".
    EXPECT_EQ(ScreenshotWriter::FileNameFor(time, 2), "Screenshot_2026-3-7_9-5-30_2.bmp");
    time.tm_mon = 11;
    time.tm_hour = 23;
    time.tm_min = 59;
    // A zero second is written as a single 0, not as 00.
    time.tm_sec = 0;
    EXPECT_EQ(ScreenshotWriter::FileNameFor(time, 1), "Screenshot_2026-12-7_23-59-0.bmp");
}

TEST(ScreenshotWriter, FlipKeepsTheMiddleRowOfAnOddHeight)
{
    std::vector<unsigned char> pixels = RowPattern(2, 5);
    // The rows are swapped in place: 0 with 4 and 1 with 3, while row 2 has no partner and must
    // keep its content.
    ScreenshotWriter::FlipRows(pixels, 2, 5);
    // A row is 2 pixels of 3 bytes, so index r * 6 is its first red byte. RowPattern put the row
    // number there, so after the flip row 0 reads 4 and row 2 still reads 2.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(pixels[static_cast<std::size_t>(r) * 6], 4 - r) << r;
}

TEST_F(ScreenshotFiles, WritesAnUpright24BitBmp)
{
    {
        ScreenshotWriter writer(pictures_);
        writer.StartWriter(RowPattern(1280, 720), 1280, 720);
    } // shutdown waits for the writer
    const std::vector<fs::path> files = Screenshots();
    ASSERT_EQ(files.size(), 1u);
    // The BMP headers take 14 + 40 = 54 bytes and the pixels 1280 * 720 * 3 = 2764800. A row of
    // 3840 bytes is a multiple of four, so it needs no padding.
    EXPECT_EQ(fs::file_size(files[0]), 54u + 2764800u);
    std::ifstream in(files[0], std::ios::binary);
    char header[30];
    in.read(header, sizeof header);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    EXPECT_EQ(header[28], 24); // bits per pixel

    const Image image = Load(files[0]);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // The first row of the picture is the top of the frame: OpenGL's last row.
    EXPECT_EQ(image.pixels[0], static_cast<unsigned char>(719));
    EXPECT_EQ(image.pixels[2], static_cast<unsigned char>(255 - 719));
    // The last row of the picture is row 0 of the pattern, with the colour (0, 0, 255).
    const std::size_t lastRow = static_cast<std::size_t>(719) * 1280 * 3;
    EXPECT_EQ(image.pixels[lastRow], 0);
    EXPECT_EQ(image.pixels[lastRow + 2], 255);

    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Saved screenshot to " + files[0].string());
    EXPECT_EQ(messages[0].second, UserMessage);
}

TEST_F(ScreenshotFiles, ScreenshotsOfOneSecondKeepEveryPicture)
{
    ScreenshotWriter writer(pictures_);
    // Four flat pictures of 4 by 3 pixels are started without a pause, so they normally fall into
    // the same second and compete for one file name.
    for (int i = 0; i < 4; ++i)
        writer.StartWriter(std::vector<unsigned char>(3 * 4 * 3, static_cast<unsigned char>(10 * i)), 4, 3);
    // Without this wait the folder could be listed while files are missing or half written.
    writer.WaitForWriters();
    const std::vector<fs::path> files = Screenshots();
    ASSERT_EQ(files.size(), 4u);
    std::set<unsigned char> colours;
    // The colours go into a set because the file order need not be the order of the requests. Four
    // different values show that no picture overwrote another, and at(0) throws if a file did not
    // decode.
    for (const fs::path& file : files)
        colours.insert(Load(file).pixels.at(0));
    EXPECT_EQ(colours, (std::set<unsigned char>{0, 10, 20, 30}));
}

TEST_F(ScreenshotFiles, CreatesMissingFoldersAndReportsFailure)
{
    {
        ScreenshotWriter writer(pictures_ / "not" / "yet");
        writer.StartWriter(RowPattern(2, 2), 2, 2);
    }
    EXPECT_TRUE(fs::exists(pictures_ / "not" / "yet" / "Idrazel"));

    // A plain file stands where the folder is needed, so "Idrazel" cannot be created below it and
    // the writer has to report that.
    std::ofstream(pictures_ / "file") << "a file, not a folder";
    {
        ScreenshotWriter writer(pictures_ / "file");
        writer.StartWriter(RowPattern(2, 2), 2, 2);
    }
    // The first writer is destroyed, and so finished, before the second starts. Its success is
    // therefore message 0 and the failure message 1.
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    // With start position 0, rfind can match only at the beginning, so this compares a prefix and
    // leaves the reason that follows open.
    EXPECT_EQ(messages[1].first.rfind("Failed to save screenshot " + (pictures_ / "file" / "Idrazel").string(), 0), 0u)
        << messages[1].first;
    EXPECT_EQ(messages[1].second, Warning);
}

TEST_F(ScreenshotFiles, GoIntoThePicturesFolder)
{
    KestrinTest::ScopedEnvironment environment;
    // A writer built without a path takes its folder from this variable, so it is set before the
    // writer is made.
    environment.Set("XDG_PICTURES_DIR", pictures_.string());
    EXPECT_EQ(ScreenshotWriter().Folder(), pictures_ / "Idrazel");

    // No Pictures folder known: the screenshot fails with its message instead of landing somewhere else.
    {
        // The braces matter: with round brackets the line would declare a function named writer
        // instead of an object.
        ScreenshotWriter writer{fs::path()};
        writer.StartWriter(RowPattern(2, 2), 2, 2);
    }
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first.rfind("Failed to save screenshot ", 0), 0u);
}

// Draws into the window's back buffer and takes the screenshot at the capture point, before the swap.
TEST_F(ScreenshotCapture, CapturesTheFrameJustDrawn)
{
    const int width = WindowWidth, height = WindowHeight - 3; // an odd height, the bottom rows left out
    ScreenshotWriter writer(pictures_);
    // Nothing has been requested yet, so this call must leave no file.
    writer.CaptureIfRequested(width, height);
    EXPECT_TRUE(Screenshots().empty());

    // The frame: dark blue below, orange in the top ten rows.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Scissor coordinates count from the bottom, so starting at height - 10 covers the top ten
    // rows of the captured area.
    glScissor(0, height - 10, width, 10);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    writer.Request();
    writer.Request(); // F1 and TakeScreenshot in the same frame: two pictures of it
    // One call serves both waiting requests from the same frame and brings the pending count back
    // to zero.
    writer.CaptureIfRequested(width, height);
    EXPECT_EQ(writer.PendingRequests(), 0);
    // A swap leaves the back buffer's content undefined, so it comes only after the capture has
    // read the pixels.
    SDL_GL_SwapWindow(Window());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    writer.WaitForWriters();

    const std::vector<fs::path> files = Screenshots();
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        const Image image = Load(file);
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        // Looks up a pixel with y counted from the top, in the row order Load returns.
        auto pixel = [&](int x, int y) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            return std::vector<int>{image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
        };
        // Rows 0 and 9 are the first and last orange rows and row 10 is the first blue one, so a
        // flipped picture or one shifted by a row fails.
        for (int y : {0, 9})
            for (int x : {0, width - 1}) {
                const std::vector<int> top = pixel(x, y);
                EXPECT_EQ(top[0], 255) << x << "," << y;
                // A clear value of 0.5 is 127.5 on the 0 to 255 scale and may be stored as 127 or
                // 128, hence the tolerance.
                EXPECT_NEAR(top[1], 128, 1);
                EXPECT_EQ(top[2], 0);
            }
        for (int y : {10, height - 1}) {
            const std::vector<int> bottom = pixel(width / 2, y);
            EXPECT_EQ(bottom[0], 0) << y;
            EXPECT_EQ(bottom[1], 0);
            EXPECT_NEAR(bottom[2], 128, 1);
        }
    }
}
