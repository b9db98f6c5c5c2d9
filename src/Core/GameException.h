// The error that game code builds when something goes wrong that its authors want to hear about: it keeps
// what, where and why, and on request writes and mails an error report and/or prints two error lines. It is
// a plain value, copied when thrown; building it never throws.
#pragma once

#include <string>

class GameException {
public:
    GameException(std::string message, std::string function, std::string context, std::string file, int line, bool mail,
                  bool print);

    const std::string& Message() const { return message_; }
    const std::string& Function() const { return function_; }
    const std::string& Context() const { return context_; }
    const std::string& File() const { return file_; }
    // The line as decimal text.
    const std::string& Line() const { return line_; }

    // The report's subject and body, as mailed.
    std::string ReportSubject() const;
    std::string ReportBody() const;

private:
    std::string message_;
    std::string function_;
    std::string context_;
    std::string file_;
    std::string line_;
};
