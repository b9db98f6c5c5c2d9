// Reads the text of a project, game-start, kit, sound or window-preference file into a JsonValue.
// Strings and objects are read the way those files have always been read:
// - a string drops every byte from 0x80 up (Warnings names the members that lost some); \u with four
//   hexadecimal digits appends that code point as UTF-8, a malformed \u drops its four characters, an
//   unknown escape drops both characters;
// - in an object, a character that cannot begin a member name is a fault: the text read so far (by
//   whitespace-delimited words, up to the word that passes the fault) is copied without whitespace into
//   the diagnostic file when its folder exists, "Expected '"', got '<c>', ignoring it." goes to standard
//   output, and reading resumes after that word. The file holds the last fault's text: it is written once,
//   when the read ends, and each fault's text extends the previous one, so a text full of faults still
//   reads in time proportional to its length;
// - a member name not followed by a colon is dropped, and a name given twice keeps the later value.
// Everything else is strict: a bad number or literal, an object, array or string that the text ends inside,
// text after the value, an empty text or nesting deeper than MaximumDepth rejects the whole text with a
// JsonSyntaxError that says where (line and column) and why; nothing of a rejected text is returned. An object
// whose closing brace a fault's recovery went over counts as closed. A number too large for a double reads as
// null, and Warnings names its member.
#pragma once

#include "Platform/Json/JsonValue.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace KestrinEngine::Platform {

class JsonReader {
public:
    static constexpr int MaximumDepth = 256;
    static constexpr const char* DefaultDiagnosticPath = "Resources/StressTest/Failure.json";

    explicit JsonReader(std::filesystem::path diagnosticPath = DefaultDiagnosticPath);

    JsonValue Parse(std::string_view text);
    // Reads the whole file as bytes; throws std::runtime_error with the system's reason when it cannot be read, and a
    // JsonSyntaxError naming the file when its text is rejected.
    JsonValue ParseFile(const std::filesystem::path& path);

    // What the last read changed without rejecting the text, one line each, for the caller to report with the
    // file's name: the members whose text lost bytes outside ASCII, and those whose number lies beyond the
    // double range (read as null). Empty when nothing was lost.
    std::vector<std::string> Warnings() const;

    // The bytes that the object-fault recovery of the last read went over and wrote to the diagnostic file.
    std::size_t FaultRecoveryWork() const { return faultRecoveryWork_; }

private:
    JsonValue ReadValue();
    std::string ReadString();
    JsonValue ReadObject();
    JsonValue ReadArray();
    JsonValue ReadNumber();
    JsonValue ReadLiteral();
    void ReportObjectFault(char offending);
    static void NoteOnce(std::vector<std::string>& members, const std::string& member);
    // Writes the last fault's text to the diagnostic file, when there was a fault and the folder exists.
    void WriteDiagnostic();
    void SkipWhitespace();
    bool AtEnd() const { return position_ >= text_.size(); }
    [[noreturn]] void Reject(const std::string& why) const;

    std::filesystem::path diagnosticPath_;
    std::string_view text_;
    std::size_t position_ = 0;
    int depth_ = 0;
    // The fault text read so far and where its word reading stopped; faults come in reading order, so each
    // one goes on from the previous one's words.
    std::string faultText_;
    std::size_t faultCursor_ = 0;
    bool faulted_ = false;
    // Closing braces (less opening ones) that fault recovery went over: objects that end there are whole.
    int skippedClosings_ = 0;
    // The name of the member whose value is being read (empty at the top level), whether the last string read
    // dropped bytes, and the members noted for Warnings, in reading order.
    std::string member_;
    bool lostBytes_ = false;
    std::vector<std::string> membersLosingBytes_;
    std::vector<std::string> numbersOutOfRange_;
    std::size_t faultRecoveryWork_ = 0;
};

} // namespace KestrinEngine::Platform
