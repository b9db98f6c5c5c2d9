// The error a JSON text is rejected with: where the reader stopped (line and column, both counted from 1,
// the column in bytes) and why, and the file when the text came from one. what() reads
// "<file>: line <l>, column <c>: <reason>", or without the file "line <l>, column <c>: <reason>".
#pragma once

#include <stdexcept>
#include <string>

namespace KestrinEngine::Platform {

class JsonSyntaxError : public std::runtime_error {
public:
    JsonSyntaxError(std::string file, int line, int column, std::string reason);

    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string reason_;
};

} // namespace KestrinEngine::Platform
