// Writing and mailing error reports.
#include "Core/ErrorReport.h"

#include "Core/Messages.h"
#include "Platform/OS/MailSettings.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/Process.h"
#include "Platform/OS/WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace KestrinEngine {

namespace {

std::mutex identityLock;
std::optional<ErrorReport::EditorIdentity> editorIdentity;

// One report at a time shares "error.txt"; the lock also guards the faults reported so far. Nothing logs
// while holding it: a logged line reaches the editor's message window, whose failure to show it (no font)
// builds an editor error, which files a report of its own.
std::mutex reportLock;
std::set<std::string> reportedFaults;

// A report filed on a thread that is busy filing one (from the lines its report prints) waits in the queue
// of that thread until the first is done, instead of entering the report path a second time.
thread_local bool filingReport = false;
thread_local std::deque<std::pair<std::string, std::string>> queuedReports;

// Each distinct line about reports is told once per run; the lock guards only the set.
std::mutex toldLock;
std::set<std::string> told;

void TellOnce(const std::string& text)
{
    {
        std::lock_guard<std::mutex> guard(toldLock);
        if (!told.insert(text).second)
            return;
    }
    LogMessage(text, Warning);
}

void WarnOnce(const std::string& problem)
{
    TellOnce("Error reports are not mailed: " + problem);
}

// A value inside a double-quoted curl config string.
std::string QuoteForCurlConfig(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A copy of the report that only its mail reads: "error.txt" is rewritten by the next report, possibly while
// the mail tool is still reading. The copy is a fresh file of its own in the temporary folder (mode 0600).
std::optional<std::filesystem::path> CopyForMailing(const std::filesystem::path& report, std::string& reason)
{
    const Platform::WholeFile read = Platform::ReadWholeFile(report);
    if (!read) {
        reason = read.error;
        return std::nullopt;
    }
    const std::string& text = read.text;
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kestrin-report-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        reason = std::system_category().message(errno);
        return std::nullopt;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(fd, text.data() + written, text.size() - written);
        if (result <= 0)
            break;
        written += static_cast<std::size_t>(result);
    }
    const bool whole = written == text.size() && close(fd) == 0;
    if (!whole) {
        unlink(pattern.c_str());
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

// Starts curl on the file; when `removeWhenSent`, the file goes once curl has ended (or could not start).
bool StartMail(const Platform::MailSettings& settings, const std::string& fileName, bool removeWhenSent)
{
    const auto removeFile = [&] {
        if (removeWhenSent)
            unlink(fileName.c_str());
    };
    if (!settings.usable) {
        WarnOnce(settings.problem);
        removeFile();
        return false;
    }
    // --disable keeps a ~/.curlrc from weakening the transfer; it must come first. The login arrives as a
    // config line on standard input so that it never shows in the process list.
    const std::vector<std::string> arguments = {
        "--disable",
        "--url",
        "smtp://" + settings.server + ":" + std::to_string(settings.port),
        "--mail-from",
        settings.account,
        "--mail-rcpt",
        settings.recipient,
        "--ssl-reqd",
        "--config",
        "-",
        "--upload-file",
        fileName,
        "--login-options",
        "AUTH=*",
    };
    Platform::ProcessOptions options;
    options.discardOutput = true;
    options.standardInput = "user = " + QuoteForCurlConfig(settings.account + ":" + settings.password) + "\n";
    const auto process = Platform::StartProcess("curl", arguments, options);
    if (!process) {
        WarnOnce("curl could not be started");
        removeFile();
        return false;
    }
    if (!removeWhenSent) {
        Platform::ReleaseProcess(*process);
        return true;
    }
    std::thread([pid = *process, fileName] {
        Platform::WaitForProcess(pid);
        unlink(fileName.c_str());
    }).detach();
    return true;
}

} // namespace

void ErrorReport::SetEditorIdentity(std::optional<EditorIdentity> identity)
{
    std::lock_guard<std::mutex> guard(identityLock);
    editorIdentity = std::move(identity);
}

std::optional<ErrorReport::EditorIdentity> ErrorReport::GetEditorIdentity()
{
    std::lock_guard<std::mutex> guard(identityLock);
    return editorIdentity;
}

bool ErrorReport::Write(const std::filesystem::path& file, const std::string& subject, const std::string& body)
{
    const Platform::MailSettings settings = Platform::LoadMailSettings();
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    if (!out)
        return false;
    out << "To: " << settings.recipient << "\n";
    out << "From: " << settings.sender << "\n";
    out << "Subject: " << subject << "\n";
    out << "\n";
    out << body;
    out.close();
    return !out.fail();
}

bool ErrorReport::WriteAndMail(const std::string& subject, const std::string& body)
{
    if (filingReport) {
        queuedReports.emplace_back(subject, body);
        return false;
    }
    struct Filing {
        Filing() { filingReport = true; }
        ~Filing() { filingReport = false; }
    } filing;
    const bool mailed = FileReport(subject, body);
    while (!queuedReports.empty()) {
        const auto [queuedSubject, queuedBody] = std::move(queuedReports.front());
        queuedReports.pop_front();
        FileReport(queuedSubject, queuedBody);
    }
    return mailed;
}

bool ErrorReport::FileReport(const std::string& subject, const std::string& body)
{
    enum class Step { Repeated, Unwritten, NotMailed, Uncopied, Copied };
    Step step = Step::Repeated;
    const Platform::MailSettings settings = Platform::LoadMailSettings();
    std::optional<std::filesystem::path> copy;
    std::string copyProblem;
    {
        std::lock_guard<std::mutex> guard(reportLock);
        if (reportedFaults.insert(subject + '\n' + body).second) {
            step = Step::Unwritten;
            if (Write(FileName, subject, body)) {
                step = Step::NotMailed;
                if (settings.usable) {
                    copy = CopyForMailing(FileName, copyProblem);
                    step = copy ? Step::Copied : Step::Uncopied;
                }
            }
        }
    }
    switch (step) {
    case Step::Repeated: return false;
    case Step::NotMailed: WarnOnce(settings.problem); return false;
    case Step::Unwritten:
        TellOnce(std::string("The error report could not be written to ") + FileName + "; it is not mailed");
        return false;
    case Step::Uncopied:
        TellOnce(std::string("The error report ") + FileName + " could not be copied for mailing" +
                 (copyProblem.empty() ? std::string() : " (" + copyProblem + ")") + "; it is not mailed");
        return false;
    case Step::Copied: break;
    }
    return StartMail(settings, copy->string(), true);
}

void ErrorReport::ForgetReportedFaults()
{
    {
        std::lock_guard<std::mutex> guard(reportLock);
        reportedFaults.clear();
    }
    std::lock_guard<std::mutex> guard(toldLock);
    told.clear();
}

void ErrorReport::MailErrorReport(const std::string& text)
{
    const auto identity = GetEditorIdentity();
    const std::string subject = identity ? identity->loginName + " " + identity->versionStamp : "Game Error";
    WriteAndMail(subject, text);
}

std::string ErrorReport::EditorCrashText(const std::string& kind, const std::string& function,
                                         const std::string& detail, const std::string& extra)
{
    std::string text = kind + " " + function + " " + detail;
    if (!extra.empty())
        text += " | " + extra;
    else
        text += " | \nSwitchToEditor broke loading this file.\n This is likely because the file is missing.";
    return text;
}

void ErrorReport::ReportEditorCrash(const std::string& kind, const std::string& function, const std::string& detail,
                                    const std::string& extra)
{
    const std::string text = EditorCrashText(kind, function, detail, extra);
    MailErrorReport(text);
    Platform::ShowMessageBox(Platform::MessageBoxKind::Error, "Don't worry. This is a feature.",
                             MakeEditorErrorText(text));
}

bool SendErrorMail(const std::string& fileName)
{
    return StartMail(Platform::LoadMailSettings(), fileName, false);
}

std::string MakeEditorErrorText(const std::string& text)
{
    return "An Editor Error has occured. Edrix was notified.\n" + text;
}

} // namespace KestrinEngine
