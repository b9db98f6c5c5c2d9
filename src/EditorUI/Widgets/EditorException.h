// The editor's error: a kind ("Null Access"), the function as class and method ("EditorResourceManager
// GetResource") and a detail ("<thing> was nullptr"). Building one writes the error report "error.txt" and mails it;
// when one escapes the editor's work the engine reports the crash, shows an error box and ends the run.
#pragma once

#include <stdexcept>
#include <string>

namespace KestrinEngine {

class Engine;

class EditorException : public std::runtime_error {
public:
    EditorException(std::string kind, std::string function, std::string detail);

    const std::string& Kind() const { return kind_; }
    const std::string& Function() const { return function_; }
    const std::string& Detail() const { return detail_; }

    // The report's subject ("<kind> - <detail>") and body ("Function: "<function>" -- <kind>. <detail>").
    static std::string ReportSubject(const std::string& kind, const std::string& detail);
    static std::string ReportBody(const std::string& kind, const std::string& function, const std::string& detail);

private:
    std::string kind_;
    std::string function_;
    std::string detail_;
};

// What each catch site of the editor does with an editor error: the engine mails the crash text (kind,
// function and detail, then " | " and `site`), ends the run after this frame and shows the error box. `site`
// names the catch site ("SaveBackup Crashed"); it is empty for the frame's update.
void ReportEditorCrash(Engine* engine, const EditorException& error, const std::string& site);

} // namespace KestrinEngine
