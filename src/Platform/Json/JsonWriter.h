// Writes a JsonValue as indented JSON text: four blanks per level, object members in key (byte) order,
// integers as integers, other numbers with 17 significant figures and always in floating form, bytes
// outside ASCII as \u escapes (the reader drops raw ones) and control characters escaped.
#pragma once

#include "Platform/Json/JsonValue.h"

#include <string>

namespace KestrinEngine::Platform {

class JsonWriter {
public:
    static std::string Write(const JsonValue& value);

private:
    static void WriteValue(std::string& out, const JsonValue& value, int depth);
    static void WriteString(std::string& out, const std::string& text);
    static void WriteDouble(std::string& out, double number);
    static void Indent(std::string& out, int depth);
};

} // namespace KestrinEngine::Platform
