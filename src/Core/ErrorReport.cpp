// Writing and mailing error reports.
#include "Core/ErrorReport.h"

#include "Core/Messages.h"
#include "Platform/OS/MailSettings.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/Process.h"

#include <fstream>
#include <mutex>
#include <set>

namespace KestrinEngine {

namespace {

std::mutex identityLock;
std::optional<ErrorReport::EditorIdentity> editorIdentity;

// One report at a time shares "error.txt".
std::mutex reportLock;

// Each distinct reason for not mailing is told once per run.
void WarnOnce(const std::string& problem)
{
    static std::mutex lock;
    static std::set<std::string> told;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(problem).second)
            return;
    }
    LogMessage("Error reports are not mailed: " + problem, Warning);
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
    std::lock_guard<std::mutex> guard(reportLock);
    if (!Write(FileName, subject, body)) {
        LogMessage(std::string("The error report could not be written to ") + FileName + "; it is not mailed", Warning);
        return false;
    }
    return SendErrorMail(FileName);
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
    const Platform::MailSettings settings = Platform::LoadMailSettings();
    if (!settings.usable) {
        WarnOnce(settings.problem);
        return false;
    }
    // --disable keeps a ~/.curlrc from weakening the transfer; it must come first. The login arrives as a
    // config line on standard input so that it never shows in the process list.
    const std::vector<std::string> arguments = {
        "--disable",
        "--url", "smtp://" + settings.server + ":" + std::to_string(settings.port),
        "--mail-from", settings.account,
        "--mail-rcpt", settings.recipient,
        "--ssl-reqd",
        "--config", "-",
        "--upload-file", fileName,
        "--login-options", "AUTH=*",
    };
    Platform::ProcessOptions options;
    options.discardOutput = true;
    options.standardInput = "user = " + QuoteForCurlConfig(settings.account + ":" + settings.password) + "\n";
    const auto process = Platform::StartProcess("curl", arguments, options);
    if (!process) {
        WarnOnce("curl could not be started");
        return false;
    }
    Platform::ReleaseProcess(*process);
    return true;
}

std::string MakeEditorErrorText(const std::string& text)
{
    return "An Editor Error has occured. Edrix was notified.\n" + text;
}

} // namespace KestrinEngine
