// Error reports: the file "error.txt" in the working directory (mail header lines, an empty line, the
// report) and its mailing through curl with the installation's mail settings. A report is mailed only when it
// was written whole, and from a private copy of its own, so a later report rewriting "error.txt" never changes
// a mail still being sent; without usable settings nothing is mailed and one warning says why. The password is
// handed to curl on its standard input, never on its command line, and never written anywhere. Each distinct
// fault is reported once per run, and a report that cannot be written or mailed says so once. Filing a report
// never logs while it holds the report file, and a report filed from inside another (by the lines it prints)
// is filed after it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace KestrinEngine {

class ErrorReport {
public:
    static constexpr const char* FileName = "error.txt";

    // Who runs the editor: the login name and the project's version stamp enter the subject lines. The editor
    // sets it when it starts and clears it (nullopt) when it ends; without it reports are the game's.
    struct EditorIdentity {
        std::string loginName;
        std::string versionStamp;
    };
    static void SetEditorIdentity(std::optional<EditorIdentity> identity);
    static std::optional<EditorIdentity> GetEditorIdentity();

    // Writes "To: ", "From: ", "Subject: " + subject, an empty line and the body into `file`. True when the
    // whole report reached the file.
    static bool Write(const std::filesystem::path& file, const std::string& subject, const std::string& body);
    // Writes "error.txt" and, when it was written whole, mails it. A report of the same subject and body as
    // an earlier one of this run is not filed again. True when the report was written and its mail started.
    static bool WriteAndMail(const std::string& subject, const std::string& body);
    // Forgets the faults reported and the problems told so far: each is reported, and told, once more (a new
    // run in the same process).
    static void ForgetReportedFaults();

    // The engine's report: "Subject: <login> <version stamp>" in the editor, "Subject: Game Error" in the game.
    static void MailErrorReport(const std::string& text);

    // The text of a fatal editor error: kind, function and detail, then " | " and `extra`, or the lines that
    // blame a missing file when `extra` is empty.
    static std::string EditorCrashText(const std::string& kind, const std::string& function, const std::string& detail,
                                       const std::string& extra);
    // Mails the crash text, then shows it in an error box titled "Don't worry. This is a feature.". The caller
    // (the engine) sets its quit flag.
    static void ReportEditorCrash(const std::string& kind, const std::string& function, const std::string& detail,
                                  const std::string& extra);

private:
    static bool FileReport(const std::string& subject, const std::string& body);
};

// Starts curl on `fileName` (relative to the working directory) without a shell and without waiting: SMTP
// with TLS required and the server's certificate verified. False when nothing was started (no usable
// settings, or curl could not be run), with a warning.
bool SendErrorMail(const std::string& fileName);

// "An Editor Error has occured. Edrix was notified.\n" followed by the text.
std::string MakeEditorErrorText(const std::string& text);

} // namespace KestrinEngine
