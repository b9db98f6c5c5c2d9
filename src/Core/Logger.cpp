// The per-run log file.
#include "Core/Logger.h"
#include "Core/Messages.h"

#include "Platform/OS/KnownFolders.h"
#include "Platform/OS/SystemInfo.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace KestrinEngine {

// Appends time-stamped entries to a numbered text file that belongs to one run. The first Write or
// WriteHeader call picks the file and puts a description of the machine at its top; constructing
// the object only settles the base name and folder. The path is then kept, and every entry reopens
// the file by it. One mutex covers the choice and the appends, and the methods ending in Locked
// expect their caller to hold it.
Logger::Logger(std::string baseName) : Logger(std::move(baseName), DefaultFolder())
{
}

Logger::Logger(std::string baseName, std::filesystem::path folder)
    : baseName_(std::move(baseName))
    , folder_(std::move(folder))
{
}

std::filesystem::path Logger::DefaultFolder()
{
    // A variable that is set but empty counts as not set.
    if (const char* folder = std::getenv("KESTRIN_LOG_DIR"); folder && *folder)
        return folder;
    const std::string documents = Platform::GetKnownFolderPath("Documents");
    // An empty path makes ChooseFileLocked give up; appending the subfolders to it would give a
    // path relative to the working directory.
    if (documents.empty())
        return {};
    return std::filesystem::path(documents) / "Games" / "Idrazel" / "Logs";
}

std::string Logger::FileName(const std::string& baseName, unsigned number)
{
    char figures[16];
    // Four is a minimum width: 7 gives "0007" and 12345 stays "12345".
    std::snprintf(figures, sizeof figures, "%04u", number);
    return baseName + "_" + figures + ".log";
}

std::string Logger::BuildHeader()
{
    std::ostringstream header;
    header << "Log file started. ";
    header << "\nCPU Cores: " << Platform::GetProcessorCount();
    header << "\nCPU Architecture: ";
    Platform::WriteArchitectureName(header, Platform::GetProcessorArchitecture());
    header << "\nSystem RAM: " << Platform::GetTotalSystemMemory() << " bytes";
    // The header is written once, so graphics details unknown at the first write stay unknown in
    // that file.
    if (Platform::HasGLInfo()) {
        const Platform::GLInfo gl = Platform::GetGLInfo();
        header << "\nGPU: " << gl.vendor << " " << gl.renderer;
        header << "\nOpenGL Version: " << gl.version;
        header << "\nShader Language VersionL " << gl.shadingLanguageVersion;
    } else {
        header << "\nGPU: not known yet (no OpenGL context)";
        header << "\nOpenGL Version: not known yet";
        header << "\nShader Language VersionL not known yet";
    }
    const Platform::DisplayInfo display = Platform::GetDisplayInfo();
    header << "\nPrimary Display is " << display.width << "x" << display.height << " at " << display.refreshRate
           << "hz.";
    header << "\nSystem has " << display.displayCount << " connected display(s)";
    header << "\n\n";
    for (const auto& feature : Platform::GetMissingProcessorFeatures())
        header << "This system does not support: " << Platform::PrettyFeatureName(feature) << "\n";
    header << "\n";
    return header.str();
}

void Logger::ChooseFileLocked()
{
    // Set before anything can fail, so the choice is tried once; after a failure path_ stays empty
    // and later writes do not search again.
    headerWritten_ = true;
    if (folder_.empty() || !Platform::CreateFolders(folder_))
        return;
    for (unsigned number = 1; number != 0; ++number) {
        const std::filesystem::path candidate = folder_ / FileName(baseName_, number);
        // O_EXCL makes the existence test and the creation one step. With numbers 1 and 2 taken,
        // two opens fail with EEXIST and the third creates 0003.
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            path_ = candidate;
            return;
        }
        // Only a taken name is worth another number; an error such as a denied permission would
        // most likely meet the next one too.
        if (errno != EEXIST)
            return;
    }
}

void Logger::AppendLocked(const std::string& text)
{
    std::ofstream file;
    // Without a path the stream stays closed, so the test below handles a missing file and a
    // failed open alike.
    if (!path_.empty())
        file.open(path_, std::ios::app);
    if (!file.is_open()) {
        LogMessage("Logfile failed to open\n", StandardError);
        return;
    }
    lastWrite_ = std::time(nullptr);
    char stamp[64] = "";
    ctime_r(&lastWrite_, stamp); // ends with its own line end
    file << stamp << text << "\n";
}

void Logger::WriteHeader()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (headerWritten_)
        return;
    ChooseFileLocked();
    AppendLocked(BuildHeader());
}

void Logger::Write(const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock_);
    // WriteHeader's steps are repeated here because calling it would lock the non-recursive mutex
    // a second time.
    if (!headerWritten_) {
        ChooseFileLocked();
        AppendLocked(BuildHeader());
    }
    AppendLocked(text);
}

std::filesystem::path Logger::GetPath()
{
    std::lock_guard<std::mutex> guard(lock_);
    return path_;
}

} // namespace KestrinEngine
