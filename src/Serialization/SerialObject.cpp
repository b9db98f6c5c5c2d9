// The serializer base: keyword classification, project paths and file-error reports.
#include "Serialization/SerialObject.h"

#include "Core/GameException.h"
#include "Core/Messages.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/OS/ResourcePath.h"

#include <cctype>
#include <exception>
#include <system_error>

namespace KestrinEngine {

namespace {

// Shared ground for the serializers: classifies type keywords, builds paths below Resources, and
// reads or writes JSON with exceptions turned into log messages and a false result. A serializer
// first gets a path from ProjectFile, then passes it to ReadGuarded or WriteGuarded. Files that
// exist but could not be used are collected in rejectedFiles_, from which RejectedFilesToSave
// picks those of one project.
void ReportFileError(const std::filesystem::path& path, const char* function, const char* context,
                     const char* sourceFile, int line, const char* reason)
{
    // Built for its two printed lines only: it is neither thrown nor mailed.
    const GameException report(path.generic_string(), function, context, sourceFile, line, false, true);
    LogMessage(reason, Warning);
}

std::string LowerCase(std::string text)
{
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, which a signed char holds
        // for bytes above 127, hence the cast first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

// The keywords must be in lower case, because the lookups lower the type before searching; an
// entry with a capital would never match.
SerialObject::SerialObject(SerializationHost* engine, std::string name)
    : engine_(engine)
    , numberTypes_{"float", "int", "double", "integer", "number"}
    , stringTypes_{"string",     "std::string", "atlas",     "skeleton", "animation", "ani",
                   "soundevent", "sound",       "shader",    "bank",     "texture",   "function",
                   "level",      "image",       "component", "cog",      "key"}
    , boolTypes_{"bool", "boolean", "lock", "boollock", "boolx"}
    , name_(std::move(name))
{
}

bool SerialObject::IsNumberType(std::string type) const
{
    const std::string lower = LowerCase(std::move(type));
    // A type containing "range" also counts as a number: IntRange becomes intrange, which is not
    // in the set but holds the word.
    return numberTypes_.count(lower) != 0 || lower.find("range") != std::string::npos;
}

bool SerialObject::IsStringType(std::string type) const
{
    return stringTypes_.count(LowerCase(std::move(type))) != 0;
}

bool SerialObject::IsBoolType(std::string type) const
{
    return boolTypes_.count(LowerCase(std::move(type))) != 0;
}

// The project and the file name are checked separately and joined only when both pass, so callers
// must test for an empty result before using the path.
std::optional<std::filesystem::path> SerialObject::ProjectFile(const std::string& project, const std::string& fileName)
{
    const auto folder = Platform::ResolveResourcePath("Resources", project);
    if (!folder) {
        LogMessage("Refused the project name \"" + project + "\": it is not a folder below Resources", Error);
        return std::nullopt;
    }
    if (!Platform::IsSafeFileName(fileName)) {
        LogMessage("Refused the file name \"" + fileName + "\": it is not a plain file name", Error);
        return std::nullopt;
    }
    return *folder / fileName;
}

bool SerialObject::ReadGuarded(Platform::JsonValue& value, const std::filesystem::path& path, const FileGuard& guard)
{
    try {
        Platform::JsonReader reader;
        // If ParseFile throws, value keeps what it held before. The reader's warnings are only
        // logged and do not reject the file.
        value = reader.ParseFile(path);
        for (const std::string& warning : reader.Warnings()) {
            LogMessage(path.generic_string() + ": " + warning, Warning);
        }
    } catch (const std::exception& error) {
        ReportFileError(path, guard.function, guard.context, guard.sourceFile, guard.line, error.what());
        NoteRejected(path);
        return false;
    }
    // Callers go through the members with GetObject, so another JSON type is rejected here. value
    // already holds the parsed data by then and must not be used after a false result.
    if (!value.IsObject()) {
        LogMessage(path.generic_string() + ": the file holds " + Platform::JsonValue::TypeName(value.GetType()) +
                       ", not an object; nothing of it is used",
                   Warning);
        NoteRejected(path);
        return false;
    }
    NoteRead(path);
    return true;
}

void SerialObject::NoteRejected(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload reports trouble without throwing; a missing file, or one whose state
    // cannot be read, is not recorded.
    if (std::filesystem::exists(path, error)) {
        rejectedFiles_.insert(path);
    }
}

std::vector<std::filesystem::path> SerialObject::RejectedFilesToSave(const std::string& project) const
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& file : rejectedFiles_) {
        // Rebuilds the path for this project and keeps the file only on an exact match: a rejected
        // Project.proj of project A is left out when B is asked for. A refused name gives an empty
        // result, which equals no path.
        if (ProjectFile(project, file.filename().string()) == file) {
            files.push_back(file);
        }
    }
    return files;
}

bool SerialObject::WriteGuarded(const Platform::JsonValue& value, const std::filesystem::path& path,
                                const FileGuard& guard)
{
    try {
        value.WriteToFile(path);
        return true;
    } catch (const std::exception& error) {
        // Unlike a failed read, a failed write does not mark the file as rejected.
        ReportFileError(path, guard.function, guard.context, guard.sourceFile, guard.line, error.what());
        return false;
    }
}

} // namespace KestrinEngine
