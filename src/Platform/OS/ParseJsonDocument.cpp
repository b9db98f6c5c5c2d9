// Depth-bounded, iterative JSON parsing.
#include "Platform/OS/ParseJsonDocument.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <limits>

namespace KestrinEngine::Platform {

namespace {

// Passes the parser's events on to the document and stops the parse when arrays and objects nest too deep.
class NestingGuard {
public:
    NestingGuard(rapidjson::Document& document, unsigned limit) : document_(document), limit_(limit) { }

    bool TooDeep() const { return tooDeep_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(int64_t value) { return document_.Int64(value); }
    bool Uint64(uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document_.Key(text, length, copy); }
    bool StartObject() { return Enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members)
    {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return Enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    bool Enter()
    {
        if (++depth_ <= limit_)
            return true;
        tooDeep_ = true;
        return false;
    }

    rapidjson::Document& document_;
    const unsigned limit_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace

bool ParseJsonDocument(std::string_view text, rapidjson::Document& document, std::string& reason,
                       unsigned nestingLimit)
{
    rapidjson::ParseResult result;
    bool tooDeep = false;
    std::size_t end = 0;
    auto parse = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        NestingGuard guard(target, nestingLimit);
        rapidjson::Reader reader;
        // The normal number precision: every number the files hold is a float widened to a double, which it
        // reads back to the same float; the full-precision path also misbehaves on some zero significands.
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, guard);
        tooDeep = guard.TooDeep();
        end = bytes.Tell();
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(parse);
    // The parser takes a NUL byte for the end of the text; whatever follows one would go unread.
    if (!result.IsError() && end < text.size()) {
        document.SetNull();
        reason = "a NUL byte at byte " + std::to_string(end) + " ends the JSON text before the end of the file";
        return false;
    }
    if (!result.IsError())
        return true;
    document.SetNull();
    const std::string where = " at byte " + std::to_string(result.Offset());
    reason = tooDeep ? "arrays and objects nest deeper than " + std::to_string(nestingLimit) + " levels" + where
                     : rapidjson::GetParseError_En(result.Code()) + where;
    return false;
}

bool ReadJsonFloat(const rapidjson::Value& value, float& result)
{
    if (!value.IsNumber() || !(std::fabs(value.GetDouble()) <= std::numeric_limits<float>::max()))
        return false;
    result = static_cast<float>(value.GetDouble());
    return true;
}

} // namespace KestrinEngine::Platform
