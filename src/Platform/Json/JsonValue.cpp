// The JSON value of the small project files.
#include "Platform/Json/JsonValue.h"

#include "Platform/Json/JsonReader.h"
#include "Platform/Json/JsonWriter.h"
#include "Platform/OS/AtomicFileWriter.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace KestrinEngine::Platform {

// A tagged value: `type_` says which one of the fields counts, and each constructor sets the two
// together. The getters check the tag and give zero, false or an empty container for another type
// instead of throwing, so a caller that must tell a wrong type from an empty value has to ask for
// the type first. Files go through `JsonReader` and `JsonWriter`.
JsonValue::JsonValue(bool value) : type_(Type::Boolean), boolean_(value)
{
}
JsonValue::JsonValue(int value) : type_(Type::Integer), integer_(value)
{
}
JsonValue::JsonValue(double value) : type_(Type::Double), double_(value)
{
}
JsonValue::JsonValue(std::string value) : type_(Type::String), string_(std::move(value))
{
}
// Without this overload a string literal would turn into a boolean, since pointer to `bool` is
// preferred to a conversion through `std::string`. The pointer must not be null.
JsonValue::JsonValue(const char* value) : type_(Type::String), string_(value)
{
}
JsonValue::JsonValue(Array value) : type_(Type::Array), array_(std::move(value))
{
}
JsonValue::JsonValue(Object value) : type_(Type::Object), object_(std::move(value))
{
}

const char* JsonValue::TypeName(Type type)
{
    switch (type) {
    case Type::Null: return "null";
    case Type::Boolean: return "a boolean";
    case Type::Integer: return "an integer";
    case Type::Double: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
    }
    return "a value";
}

const std::string& JsonValue::GetString() const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return IsString() ? string_ : empty;
}

int JsonValue::GetInteger() const
{
    if (IsInteger()) {
        return integer_;
    }
    if (IsDouble()) {
        // Has to come first: `fmin` and `fmax` pass over a NaN, which would come out as the
        // highest integer.
        if (std::isnan(double_)) {
            return 0;
        }
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        // Clamped before the cast, which is undefined for values outside `int`: 3e9 gives
        // 2147483647 and -2.7 gives -2.
        return static_cast<int>(std::trunc(std::fmax(lowest, std::fmin(highest, double_))));
    }
    return 0;
}

float JsonValue::GetFloat() const
{
    return static_cast<float>(GetDouble());
}

double JsonValue::GetDouble() const
{
    if (IsDouble()) {
        return double_;
    }
    return IsInteger() ? static_cast<double>(integer_) : 0.0;
}

bool JsonValue::GetBoolean() const
{
    return IsBoolean() && boolean_;
}

const JsonValue::Array& JsonValue::GetArray() const
{
    static const Array empty;
    return IsArray() ? array_ : empty;
}

const JsonValue::Object& JsonValue::GetObject() const
{
    static const Object empty;
    return IsObject() ? object_ : empty;
}

JsonValue& JsonValue::operator[](const std::string& key)
{
    // A value of any other type is replaced by an empty object, and what it held is lost.
    if (!IsObject()) {
        *this = JsonValue(Object{});
    }
    return object_[key];
}

// The file is parsed in full before the assignment, so a read that throws leaves this value as it
// was.
void JsonValue::LoadFromFile(const std::filesystem::path& path)
{
    *this = JsonReader().ParseFile(path);
}

void JsonValue::WriteToFile(const std::filesystem::path& path) const
{
    AtomicFileWriter file(path);
    file.Write(JsonWriter::Write(*this));
    if (!file.Commit()) {
        throw std::runtime_error(file.Error());
    }
}

bool JsonValue::operator==(const JsonValue& other) const
{
    // The type is part of the value: the integer 1 and the double 1.0 are not equal.
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::Null: return true;
    case Type::Boolean: return boolean_ == other.boolean_;
    case Type::Integer: return integer_ == other.integer_;
    case Type::Double: return double_ == other.double_;
    case Type::String: return string_ == other.string_;
    case Type::Array: return array_ == other.array_;
    case Type::Object: return object_ == other.object_;
    }
    return false;
}

} // namespace KestrinEngine::Platform
