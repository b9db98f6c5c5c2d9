// Screenshots: copies the frame that was just drawn and writes it, on a thread of its own, as a 24-bit BMP
// named after the local time into the Idrazel folder of the user's Pictures folder. Every writer thread is
// joined before the screenshot writer goes away, so no screenshot is cut short at shutdown.
#pragma once

#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace KestrinEngine {

class ScreenshotWriter {
public:
    // Screenshots go into the "Idrazel" folder of the user's Pictures folder; when no Pictures folder is
    // known, every screenshot fails with its message.
    ScreenshotWriter();
    // The same below another folder standing for the Pictures folder.
    explicit ScreenshotWriter(const std::filesystem::path& picturesFolder);
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Asks for one screenshot of the next frame (F1, `TakeScreenshot`).
    void Request();
    int PendingRequests() const { return pendingRequests_; }

    // The capture point: called after the frame has been drawn and before the buffers are swapped, with the
    // window's size in pixels. Takes one screenshot for every request since the last call.
    void CaptureIfRequested(int width, int height);

    // Copies the frame in the window's back buffer and starts its writer.
    void Capture(int width, int height);

    // The writer: takes the pixels (RGB, bottom row first, rows packed), turns them upright and writes the file
    // on its own thread; the result is reported on the console.
    void StartWriter(std::vector<unsigned char> pixels, int width, int height);

    // Waits until every writer started so far has finished.
    void WaitForWriters();

    const std::filesystem::path& Folder() const { return folder_; }

    // RGB pixels of the window's back buffer, bottom row first; empty when they cannot be read.
    static std::vector<unsigned char> ReadFramePixels(int width, int height);
    // Swaps row r with row height - 1 - r, three bytes a pixel.
    static void FlipRows(std::vector<unsigned char>& pixels, int width, int height);
    // "Screenshot_<y>-<m>-<d>_<h>-<min>-<s>.bmp", numbers without leading zeros; from the second screenshot
    // of the same second on, "_<index>" before the extension.
    static std::string FileNameFor(const std::tm& localTime, int index);

private:
    struct Writer {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void JoinFinishedWriters();
    static void Write(std::filesystem::path folder, std::vector<unsigned char> pixels, int width, int height);

    std::filesystem::path folder_;
    int pendingRequests_ = 0;
    std::vector<Writer> writers_;
};

} // namespace KestrinEngine
