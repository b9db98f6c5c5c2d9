// The JSON reader of the small project files.
#include "Platform/Json/JsonReader.h"

#include "Platform/Json/JsonSyntaxError.h"
#include "Platform/OS/JoinText.h"
#include "Platform/OS/StandardStreams.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace KestrinEngine::Platform {

namespace {

// A recursive-descent reader that goes through the text once, with `position_` shared by all its
// methods. `ReadValue` picks a method by the first character, and `ReadObject` and `ReadArray`
// call it again for what they hold; each leaves `position_` just after what it took. `Reject`
// turns that position into a line and column and throws, which ends the read from any depth.
// Object faults do not throw: `ReportObjectFault` moves `position_` on and collects text that
// `Parse` writes out at the end. The text is held as a view, so it must live as long as the
// `Parse` call.
bool IsJsonWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whitespace as a word-by-word stream read sees it.
bool IsWordSeparator(char c)
{
    // The cast matters: `std::isspace` is undefined for the negative values that bytes from 0x80
    // up may have as `char`.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Returns -1 for a character that is no hexadecimal digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes three bytes at most, enough for the 0xFFFF that four hexadecimal digits can reach. 0xE9
// takes the middle branch and becomes C3 A9.
void AppendUtf8(std::string& text, unsigned codePoint)
{
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A character for a message: printable ASCII in quotes, anything else as its byte value.
std::string Shown(char c)
{
    // Unsigned, so that the shift below gives an index from 0 to 15 for every byte.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + c + "'";
    }
    static const char* const digits = "0123456789ABCDEF";
    return std::string("the byte 0x") + digits[byte >> 4] + digits[byte & 0xF];
}

} // namespace

JsonReader::JsonReader(std::filesystem::path diagnosticPath) : diagnosticPath_(std::move(diagnosticPath))
{
}

JsonValue JsonReader::ParseFile(const std::filesystem::path& path)
{
    const WholeFile file = ReadWholeFile(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string() + ": " + file.error);
    }
    try {
        return Parse(file.text);
    } catch (const JsonSyntaxError& error) {
        // `Parse` knows no file and throws with an empty name; the error is built anew here so
        // that its message begins with the path.
        throw JsonSyntaxError(path.generic_string(), error.Line(), error.Column(), error.Reason());
    }
}

JsonValue JsonReader::Parse(std::string_view text)
{
    // All state of the previous read is cleared, so one reader can serve many texts, even after a
    // rejected one. `lostBytes_` is not in the list because `ReadString` sets it on each call.
    text_ = text;
    position_ = 0;
    depth_ = 0;
    faultText_.clear();
    member_.clear();
    membersLosingBytes_.clear();
    numbersOutOfRange_.clear();
    faultCursor_ = 0;
    faulted_ = false;
    faultRecoveryWork_ = 0;
    skippedClosings_ = 0;
    try {
        SkipWhitespace();
        if (AtEnd()) {
            Reject("the text holds no value");
        }
        JsonValue value = ReadValue();
        SkipWhitespace();
        // Only whitespace may follow the value, so "1 2" is rejected at the 2.
        if (!AtEnd()) {
            Reject("text after the value: " + Shown(text_[position_]));
        }
        WriteDiagnostic();
        return value;
    } catch (...) {
        // A text rejected after a fault still leaves that fault's diagnostic behind.
        WriteDiagnostic();
        throw;
    }
}

void JsonReader::Reject(const std::string& why) const
{
    const std::size_t end = std::min(position_, text_.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text_[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    throw JsonSyntaxError(std::string(), line, static_cast<int>(end - lineStart) + 1, why);
}

void JsonReader::SkipWhitespace()
{
    while (!AtEnd() && IsJsonWhitespace(text_[position_])) {
        ++position_;
    }
}

JsonValue JsonReader::ReadValue()
{
    if (AtEnd()) {
        Reject("the text ends where a value belongs");
    }
    const char c = text_[position_];
    if (c == '{' || c == '[') {
        // Bounds the recursion, and so the stack: 256 open brackets pass, the next one is
        // rejected. A throw leaves `depth_` raised, which does no harm since `Parse` resets it.
        if (++depth_ > MaximumDepth) {
            Reject("nesting too deep");
        }
        ++position_;
        JsonValue value = c == '{' ? ReadObject() : ReadArray();
        --depth_;
        return value;
    }
    if (c == '"') {
        ++position_;
        JsonValue text(ReadString());
        // Has to be asked before another string is read, which would reset the flag. A string
        // inside an array is noted under the member that holds the array.
        if (lostBytes_) {
            NoteOnce(membersLosingBytes_, member_);
        }
        return text;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        return ReadNumber();
    }
    if (c == 't' || c == 'f' || c == 'n') {
        return ReadLiteral();
    }
    Reject("a value cannot begin with " + Shown(c));
}

std::string JsonReader::ReadString()
{
    lostBytes_ = false;
    std::string result;
    while (!AtEnd()) {
        const char c = text_[position_++];
        if (static_cast<unsigned char>(c) >= 0x80) {
            lostBytes_ = true;
            continue;
        }
        if (c == '"') {
            return result;
        }
        // Control characters, newlines among them, are kept as they stand.
        if (c != '\\') {
            result += c;
            continue;
        }
        if (AtEnd()) {
            break;
        }
        const char escape = text_[position_++];
        switch (escape) {
        case '"':
        case '\\':
        case '/': result += escape; break;
        case 'b': result += '\b'; break;
        case 'f': result += '\f'; break;
        case 'n': result += '\n'; break;
        case 'r': result += '\r'; break;
        case 't': result += '\t'; break;
        case 'u': {
            unsigned codePoint = 0;
            bool valid = true;
            int taken = 0;
            // A bad digit counts as 0 and does not stop the loop, so four characters are taken
            // whatever they are; `valid` then keeps the result from being appended.
            for (; taken < 4 && !AtEnd(); ++taken) {
                const int digit = HexDigit(text_[position_++]);
                valid = valid && digit >= 0;
                codePoint = codePoint * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
            }
            if (valid && taken == 4) {
                AppendUtf8(result, codePoint);
            }
            break;
        }
        default: break;
        }
    }
    Reject("unterminated string");
}

// Starts just after the opening brace. Each turn of the loop takes one character, and a whole
// member when that character is a quote.
JsonValue JsonReader::ReadObject()
{
    JsonValue::Object members;
    while (!AtEnd()) {
        const char c = text_[position_++];
        if (IsJsonWhitespace(c)) {
            continue;
        }
        // Also reached after a comma, so `{"a":1,}` reads as an object with one member.
        if (c == '}') {
            return JsonValue(std::move(members));
        }
        if (c != '"') {
            ReportObjectFault(c);
            continue;
        }
        std::string name = ReadString();
        if (lostBytes_) {
            NoteOnce(membersLosingBytes_, name);
        }
        SkipWhitespace();
        if (AtEnd()) {
            break;
        }
        // The character is taken even when it is no colon, and reading goes on after it.
        if (text_[position_++] != ':') {
            continue;
        }
        SkipWhitespace();
        // Keeps the enclosing member's name while a nested object sets its own, so that notes made
        // later still name the right member.
        const std::string outer = std::exchange(member_, name);
        members[name] = ReadValue();
        member_ = outer;
        // Whatever stands between a value and the next comma or closing brace is passed over
        // without a report: `{"a":1 x, "b":2}` gives both members.
        while (!AtEnd() && text_[position_] != ',' && text_[position_] != '}') {
            ++position_;
        }
        if (AtEnd()) {
            break;
        }
        if (text_[position_++] == '}') {
            return JsonValue(std::move(members));
        }
    }
    // A fault's recovery may have gone over this object's closing brace; then the text was whole.
    if (skippedClosings_ > 0) {
        // Each object closed this way uses up one skipped brace, so when more objects are open
        // than braces were skipped, the text is still rejected.
        --skippedClosings_;
        return JsonValue(std::move(members));
    }
    Reject("unterminated object");
}

// In `{x "a":1}` the x is the fault and the noted position is 2. The word `{x` ends at 2, which
// does not pass it, so `"a":1}` is taken too and reading resumes at 9, the end. One closing brace
// was skipped, so `ReadObject` returns an empty object instead of rejecting the text.
void JsonReader::ReportObjectFault(char offending)
{
    // The words from the start of the text up to the one that passes the noted position, without their
    // whitespace. The words up to the previous fault are read already; the reading goes on after them.
    const std::size_t noted = position_;
    std::size_t cursor = faultCursor_;
    while (cursor <= noted) {
        while (cursor < text_.size() && IsWordSeparator(text_[cursor])) {
            ++cursor;
        }
        if (cursor >= text_.size()) {
            break;
        }
        const std::size_t wordStart = cursor;
        while (cursor < text_.size() && !IsWordSeparator(text_[cursor])) {
            ++cursor;
        }
        faultText_.append(text_.substr(wordStart, cursor - wordStart));
    }
    // Counting starts after the offending character, which the caller has already taken. Braces
    // inside quotes count as well.
    for (std::size_t i = std::min(noted, cursor); i < cursor; ++i) {
        skippedClosings_ += text_[i] == '}' ? 1 : text_[i] == '{' ? -1 : 0;
    }
    // Starts from the previous fault's cursor, so no byte of the text is counted twice.
    faultRecoveryWork_ += cursor - faultCursor_;
    faultCursor_ = cursor;
    faulted_ = true;
    WriteToStream(Stream::Output, std::string("Expected '\"', got '") + offending + "', ignoring it.\n");
    position_ = cursor;
}

// Built from the lists that `Parse` clears at its start, so it speaks of the latest read only, and
// after a rejection of what was noted up to that point.
std::vector<std::string> JsonReader::Warnings() const
{
    const auto named = [](const std::vector<std::string>& members) {
        std::vector<std::string> names;
        for (const std::string& member : members) {
            names.push_back(member.empty() ? std::string("the top-level value") : "\"" + member + "\"");
        }
        return JoinText(names, ", ");
    };
    std::vector<std::string> warnings;
    if (!membersLosingBytes_.empty()) {
        warnings.push_back("the text of " + named(membersLosingBytes_) +
                           " lost the bytes outside ASCII, which this file does not keep");
    }
    if (!numbersOutOfRange_.empty()) {
        warnings.push_back("the number of " + named(numbersOutOfRange_) +
                           " lies beyond the range of numbers and is read as null");
    }
    return warnings;
}

void JsonReader::NoteOnce(std::vector<std::string>& members, const std::string& member)
{
    if (std::find(members.begin(), members.end(), member) == members.end()) {
        members.push_back(member);
    }
}

void JsonReader::WriteDiagnostic()
{
    if (!faulted_) {
        return;
    }
    // The overload with an error code does not throw, which matters because this also runs while
    // `Parse` handles an exception. A path without a folder part has an empty parent, which is no
    // directory, so nothing is written for it.
    std::error_code ignored;
    if (std::filesystem::is_directory(diagnosticPath_.parent_path(), ignored)) {
        std::ofstream diagnostic(diagnosticPath_, std::ios::binary | std::ios::trunc);
        diagnostic << faultText_;
        faultRecoveryWork_ += faultText_.size();
    }
}

JsonValue JsonReader::ReadArray()
{
    JsonValue::Array elements;
    SkipWhitespace();
    if (!AtEnd() && text_[position_] == ']') {
        ++position_;
        return JsonValue(std::move(elements));
    }
    while (true) {
        SkipWhitespace();
        // The empty array has returned above, so a value must follow here; `[1,]` is rejected at
        // its bracket, unlike a trailing comma in an object.
        elements.push_back(ReadValue());
        SkipWhitespace();
        if (AtEnd()) {
            Reject("unterminated array");
        }
        const char c = text_[position_];
        if (c == ']') {
            ++position_;
            return JsonValue(std::move(elements));
        }
        if (c != ',') {
            Reject("',' or ']' expected, got " + Shown(c));
        }
        ++position_;
    }
}

JsonValue JsonReader::ReadNumber()
{
    const std::size_t start = position_;
    bool floating = false;
    // Takes any run of number characters without checking their order; the conversions below judge
    // it by having to use the whole run, which rejects `1.2.3`.
    while (!AtEnd()) {
        const char c = text_[position_];
        if (c == '.' || c == 'e' || c == 'E') {
            floating = true;
        } else if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) {
            break;
        }
        ++position_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + position_;
    if (!floating) {
        int integer = 0;
        const auto [end, error] = std::from_chars(first, last, integer);
        if (error == std::errc() && end == last) {
            return JsonValue(integer);
        }
        // An integer too large for `int` is not an error: 3000000000 goes on to be read as a
        // double.
        if (error != std::errc::result_out_of_range) {
            Reject("bad number");
        }
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error == std::errc::result_out_of_range && end == last) {
        // Beyond the double range: a negative exponent is as good as zero; a number too large for any double
        // is no number the files can use, so it reads as null and is reported.
        const std::string_view digits(first, static_cast<std::size_t>(last - first));
        // The sign of the exponent tells the two cases apart: 1e999 becomes null and is noted,
        // while -1e-999 becomes -0.0.
        const std::size_t exponent = digits.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
        if (!tiny) {
            NoteOnce(numbersOutOfRange_, member_);
            return JsonValue();
        }
        return JsonValue(digits.front() == '-' ? -0.0 : 0.0);
    }
    if (error != std::errc() || end != last) {
        Reject("bad number");
    }
    return JsonValue(number);
}

JsonValue JsonReader::ReadLiteral()
{
    for (const auto& [word, value] : {std::pair<std::string_view, JsonValue>{"true", JsonValue(true)},
                                      std::pair<std::string_view, JsonValue>{"false", JsonValue(false)},
                                      std::pair<std::string_view, JsonValue>{"null", JsonValue()}}) {
        // `substr` stops at the end of the text, so a cut word such as "tru" simply does not
        // match. What follows the word is left to the caller: "truex" is rejected at the top
        // level, but in an object the x is passed over.
        if (text_.substr(position_, word.size()) == word) {
            position_ += word.size();
            return value;
        }
    }
    Reject("bad literal");
}

} // namespace KestrinEngine::Platform
