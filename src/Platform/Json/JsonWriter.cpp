// The JSON writer of the small project files.
#include "Platform/Json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace KestrinEngine::Platform {

namespace {

// Decodes one UTF-8 sequence at `index`; a malformed byte is taken as the Latin-1 character of that value.
unsigned DecodeUtf8(const std::string& text, std::size_t& index)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(index);
    int length = 0;
    unsigned codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    }
    if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
        ++index;
        return lead;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(index + static_cast<std::size_t>(i));
        // The bytes read so far are given up except the lead, so the byte that broke the sequence
        // is decoded afresh on the next call.
        if ((next & 0xC0) != 0x80) {
            ++index;
            return lead;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    index += static_cast<std::size_t>(length);
    return codePoint;
}

void AppendEscape(std::string& out, unsigned unit)
{
    // Six characters and the terminating zero fit; the mask keeps the escape at four digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", unit & 0xFFFF);
    out += buffer;
}

} // namespace

std::string JsonWriter::Write(const JsonValue& value)
{
    std::string out;
    WriteValue(out, value, 0);
    out += '\n';
    return out;
}

void JsonWriter::Indent(std::string& out, int depth)
{
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}

// Writes from the current position, since the caller has already put the indent or key there, and
// adds no line break after the value. Nested values recurse with depth + 1, while the closing
// bracket goes back to `depth`.
void JsonWriter::WriteValue(std::string& out, const JsonValue& value, int depth)
{
    switch (value.GetType()) {
    case JsonValue::Type::Null: out += "null"; break;
    case JsonValue::Type::Boolean: out += value.GetBoolean() ? "true" : "false"; break;
    case JsonValue::Type::Integer: out += std::to_string(value.GetInteger()); break;
    case JsonValue::Type::Double: WriteDouble(out, value.GetDouble()); break;
    case JsonValue::Type::String: WriteString(out, value.GetString()); break;
    case JsonValue::Type::Array: {
        const auto& elements = value.GetArray();
        if (elements.empty()) {
            out += "[]";
            break;
        }
        out += "[\n";
        for (std::size_t i = 0; i < elements.size(); ++i) {
            Indent(out, depth + 1);
            WriteValue(out, elements[i], depth + 1);
            out += i + 1 < elements.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
        out += ']';
        break;
    }
    case JsonValue::Type::Object: {
        const auto& members = value.GetObject();
        if (members.empty()) {
            out += "{}";
            break;
        }
        out += "{\n";
        // Map iterators have no index, so this count tells when the last member is reached and the
        // comma must be left out.
        std::size_t written = 0;
        for (const auto& [key, member] : members) {
            Indent(out, depth + 1);
            WriteString(out, key);
            out += ": ";
            WriteValue(out, member, depth + 1);
            out += ++written < members.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
        out += '}';
        break;
    }
    }
}

void JsonWriter::WriteDouble(std::string& out, double number)
{
    if (!std::isfinite(number)) {
        // JSON has no form for these; a readable file matters more than the value.
        out += "0.0";
        return;
    }
    char buffer[40];
    // 17 significant digits let any double be read back exactly, so 0.1 is written as
    // 0.10000000000000001. The longest result has 24 characters, and to_chars ignores the locale,
    // so the decimal sign stays a point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 17);
    std::string text(buffer, result.ptr);
    // A whole number such as 3 comes out without point or exponent and would read as an integer,
    // so it becomes 3.0; 1e+20 stays as it is.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    out += text;
}

void JsonWriter::WriteString(std::string& out, const std::string& text)
{
    out += '"';
    // The loop header has no increment because DecodeUtf8 advances `i` itself, by one to four
    // bytes.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const unsigned codePoint = DecodeUtf8(text, i);
            if (codePoint > 0xFFFF) {
                const unsigned offset = codePoint - 0x10000;
                AppendEscape(out, 0xD800 + (offset >> 10));
                AppendEscape(out, 0xDC00 + (offset & 0x3FF));
            } else {
                AppendEscape(out, codePoint);
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                AppendEscape(out, c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

} // namespace KestrinEngine::Platform
