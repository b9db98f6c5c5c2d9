// The log file of one run: every console message is appended with a time stamp to a numbered file below
// <Documents>/Games/Idrazel/Logs (log_0001.log, log_0002.log, ...). The first write picks the first number
// whose file does not exist yet, creating it exclusively so two runs never share a file, and begins it with a
// header describing the machine. Safe to use from several threads: each entry is written whole.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>

namespace KestrinEngine {

class Logger {
public:
    // Logs into `folder`: KESTRIN_LOG_DIR when set, else <Documents>/Games/Idrazel/Logs.
    explicit Logger(std::string baseName);
    Logger(std::string baseName, std::filesystem::path folder);

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Appends one entry: a ctime line and the text. The first call first chooses the file and writes the header.
    // When the file cannot be written, "Logfile failed to open" goes to standard error instead.
    void Write(const std::string& text);
    // Chooses the file and writes the header, unless that has happened already.
    void WriteHeader();

    // The chosen file; empty before the first write or when no file could be created.
    std::filesystem::path GetPath();
    // The folder logs go to when none is given: KESTRIN_LOG_DIR, else <Documents>/Games/Idrazel/Logs.
    static std::filesystem::path DefaultFolder();
    // The header text for the machine as it is known now.
    static std::string BuildHeader();
    // "log_0001.log" for ("log", 1); at least four figures.
    static std::string FileName(const std::string& baseName, unsigned number);

private:
    void ChooseFileLocked();
    void AppendLocked(const std::string& text);

    std::string baseName_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::time_t lastWrite_ = 0;
    bool headerWritten_ = false;
    std::mutex lock_; // guards the choice of the file and every write
};

} // namespace KestrinEngine
