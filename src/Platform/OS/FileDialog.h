// The editor's file-open dialog: zenity's file selection when zenity is installed, started without a shell;
// without zenity that is reported as an error (ReportError). A headless run never shows one.
// KESTRIN_FILE_DIALOG_ANSWER, when set, answers in place of the dialog: its value is the chosen path, an empty value a
// cancelled dialog.
#pragma once

#include <optional>
#include <string>

namespace KestrinEngine::Platform {

// The chosen file's path; nothing when the dialog was cancelled, could not be shown or the run is headless.
// Holds the caller until the dialog closes.
std::optional<std::string> ChooseFileToOpen(const std::string& title);

} // namespace KestrinEngine::Platform
