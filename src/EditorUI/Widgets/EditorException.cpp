// The editor's error and its report.
#include "EditorUI/Widgets/EditorException.h"

#include "Core/ErrorReport.h"
#include "Engine.h"

#include <utility>

namespace KestrinEngine {

// Reports an editor error at the moment it is built and passes an escaped one on as a crash. The
// base class text is put together before the three strings are moved into the members.
EditorException::EditorException(std::string kind, std::string function, std::string detail)
    : std::runtime_error(kind + " " + function + " " + detail)
    , kind_(std::move(kind))
    , function_(std::move(function))
    , detail_(std::move(detail))
{
    // Uses the members because the parameters have been moved from. Copying the exception does not
    // run this constructor, so a copy sends no second report.
    ErrorReport::WriteAndMail(ReportSubject(kind_, detail_), ReportBody(kind_, function_, detail_));
}

std::string EditorException::ReportSubject(const std::string& kind, const std::string& detail)
{
    return kind + " - " + detail;
}

std::string EditorException::ReportBody(const std::string& kind, const std::string& function, const std::string& detail)
{
    return "Function: \"" + function + "\" -- " + kind + ". " + detail;
}

void ReportEditorCrash(Engine* engine, const EditorException& error, const std::string& site)
{
    // Without an engine the same four texts go straight to the error report.
    if (engine != nullptr)
        engine->ReportEditorCrash(error.Kind(), error.Function(), error.Detail(), site);
    else
        ErrorReport::ReportEditorCrash(error.Kind(), error.Function(), error.Detail(), site);
}

} // namespace KestrinEngine
