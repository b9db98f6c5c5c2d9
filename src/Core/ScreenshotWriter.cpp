// Screenshot capture and the BMP writer threads.
#include "Core/ScreenshotWriter.h"

#include "Core/Messages.h"
#include "Platform/OS/KnownFolders.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace KestrinEngine {

namespace {

// Reads the window's back buffer on the calling thread, which needs the current GL context, and
// leaves flipping, naming, encoding and saving to one thread per screenshot. Requests only raise a
// count, which the capture point works off after drawing. The request count and the writer list
// have no lock, so their callers must stay on one thread; a writer shares only its `done` flag
// with them. Its pixels and folder are its own.
struct FileSink {
    std::FILE* file;
    bool failed = false;
};

void WriteToFile(void* context, void* data, int size)
{
    auto* sink = static_cast<FileSink*>(context);
    // The encoder's callback returns nothing, so a short write is remembered in the sink; later
    // successful writes don't clear it.
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size))
        sink->failed = true;
}

// Creates a file of a name no other file has yet, so screenshots of the same second never overwrite
// each other. Null when no file can be created; `path` then names the first one tried.
std::FILE* CreateUniqueFile(const std::filesystem::path& folder, const std::tm& localTime, std::filesystem::path& path)
{
    for (int index = 1; index < 1000; ++index) {
        const std::filesystem::path candidate = folder / ScreenshotWriter::FileNameFor(localTime, index);
        if (index == 1)
            path = candidate;
        // With "x", fopen fails when the name exists, so testing and creating are one step and two
        // writers in the same second cannot get the same file.
        std::FILE* file = std::fopen(candidate.c_str(), "wbx");
        if (file) {
            path = candidate;
            return file;
        }
        // Only a taken name leads to the next number; any other error ends the search at once.
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

ScreenshotWriter::ScreenshotWriter() : ScreenshotWriter(std::filesystem::path(Platform::GetKnownFolderPath("Pictures")))
{
}

// An empty folder stays empty: appending to it would give a relative path, and screenshots would
// land below the working directory.
ScreenshotWriter::ScreenshotWriter(const std::filesystem::path& picturesFolder)
    : folder_(picturesFolder.empty() ? std::filesystem::path() : picturesFolder / "Idrazel")
{
}

ScreenshotWriter::~ScreenshotWriter()
{
    // Destroying a std::thread that is still joinable ends the program, so the joins must come
    // before `writers_` goes.
    WaitForWriters();
}

void ScreenshotWriter::Request()
{
    ++pendingRequests_;
}

void ScreenshotWriter::CaptureIfRequested(int width, int height)
{
    // Each request gets its own file, even though all of them read the same frame. The count also
    // drops when a capture fails, so nothing is retried.
    for (; pendingRequests_ > 0; --pendingRequests_)
        Capture(width, height);
}

void ScreenshotWriter::Capture(int width, int height)
{
    std::vector<unsigned char> pixels = ReadFramePixels(width, height);
    if (pixels.empty()) {
        LogMessage("Failed to save screenshot: the frame could not be read", Warning);
        return;
    }
    StartWriter(std::move(pixels), width, height);
}

std::vector<unsigned char> ScreenshotWriter::ReadFramePixels(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Widening before multiplying keeps large sizes from overflowing int. A 1920 by 1080 frame
    // takes 6220800 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    GLint alignment = 4;
    GLint readFramebuffer = 0;
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer setting belongs to the bound framebuffer, so it is queried after binding 0
    // and restored before the former framebuffer is bound again.
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // Rows must be packed to fit the vector: at width 5 a row has 15 bytes, but alignment 4 would
    // pad it to 16 and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const bool failed = glGetError() != GL_NO_ERROR;
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    if (failed)
        return {};
    return pixels;
}

void ScreenshotWriter::StartWriter(std::vector<unsigned char> pixels, int width, int height)
{
    JoinFinishedWriters();
    // The flag is shared because the list entry may move when the vector grows or erases, while
    // the thread keeps its own reference.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([folder = folder_, pixels = std::move(pixels), width, height, done]() mutable {
        Write(folder, std::move(pixels), width, height);
        done->store(true);
    });
    writers_.push_back({std::move(thread), std::move(done)});
}

void ScreenshotWriter::JoinFinishedWriters()
{
    for (auto it = writers_.begin(); it != writers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = writers_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScreenshotWriter::WaitForWriters()
{
    for (Writer& writer : writers_)
        writer.thread.join();
    writers_.clear();
}

void ScreenshotWriter::FlipRows(std::vector<unsigned char>& pixels, int width, int height)
{
    const std::size_t rowSize = static_cast<std::size_t>(width) * 3;
    // Half the height is enough, as each step places two rows. With height 5, rows 0 and 4, then 1
    // and 3 swap; row 2 stays.
    for (int r = 0; r < height / 2; ++r) {
        unsigned char* top = pixels.data() + rowSize * static_cast<std::size_t>(r);
        unsigned char* bottom = pixels.data() + rowSize * static_cast<std::size_t>(height - 1 - r);
        std::swap_ranges(top, top + rowSize, bottom);
    }
}

std::string ScreenshotWriter::FileNameFor(const std::tm& localTime, int index)
{
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become "2024-3".
    std::string name = "Screenshot_" + std::to_string(localTime.tm_year + 1900) + "-" +
                       std::to_string(localTime.tm_mon + 1) + "-" + std::to_string(localTime.tm_mday) + "_" +
                       std::to_string(localTime.tm_hour) + "-" + std::to_string(localTime.tm_min) + "-" +
                       std::to_string(localTime.tm_sec);
    if (index > 1)
        name += "_" + std::to_string(index);
    return name + ".bmp";
}

void ScreenshotWriter::Write(std::filesystem::path folder, std::vector<unsigned char> pixels, int width, int height)
{
    FlipRows(pixels, width, height);
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    // localtime_r fills this thread's own structure; localtime's shared one could be overwritten
    // by another writer.
    localtime_r(&now, &localTime);
    std::filesystem::path path = folder / FileNameFor(localTime, 1);

    std::error_code error;
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    std::FILE* file = error || folder.empty() ? nullptr : CreateUniqueFile(folder, localTime, path);
    bool saved = false;
    if (file) {
        FileSink sink{file};
        const int written = stbi_write_bmp_to_func(WriteToFile, &sink, width, height, 3, pixels.data());
        saved = written != 0 && !sink.failed;
        // fclose stands first so that the file is closed even after a failed write. It also
        // flushes buffered data, so a full disk may show only here.
        saved = std::fclose(file) == 0 && saved;
        if (!saved)
            std::filesystem::remove(path, error);
    }
    if (saved)
        LogMessage("Saved screenshot to " + path.string(), UserMessage);
    else
        LogMessage("Failed to save screenshot " + path.string(), Warning);
}

} // namespace KestrinEngine
