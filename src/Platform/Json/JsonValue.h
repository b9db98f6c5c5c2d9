// A small JSON value for the project, game-start, kit, sound and window-preference files: null, bool,
// integer, double, string, array or object. Objects keep their members sorted by key in byte order.
// Typed getters never fail: a value of another type gives "", 0, false or an empty array or object.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace KestrinEngine::Platform {

class JsonValue {
public:
    enum class Type {
        Null,
        Boolean,
        Integer,
        Double,
        String,
        Array,
        Object
    };
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    JsonValue() = default;
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(double value);
    JsonValue(std::string value);
    JsonValue(const char* value);
    JsonValue(Array value);
    JsonValue(Object value);

    Type GetType() const { return type_; }
    // The type as a message names it: "null", "a boolean", "an integer", "a number", "a string", "an array",
    // "an object".
    static const char* TypeName(Type type);
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBoolean() const { return type_ == Type::Boolean; }
    bool IsInteger() const { return type_ == Type::Integer; }
    bool IsDouble() const { return type_ == Type::Double; }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    // The text of a string, else "".
    const std::string& GetString() const;
    // An integer as it is, a double truncated toward zero (clamped to the int range), else 0.
    int GetInteger() const;
    // A double rounded to float, an integer converted, else 0.
    float GetFloat() const;
    // A double as it is, an integer converted, else 0.
    double GetDouble() const;
    // The boolean, else false.
    bool GetBoolean() const;
    // The elements of an array, else an empty array.
    const Array& GetArray() const;
    // The members of an object, else an empty object.
    const Object& GetObject() const;

    // The member of that key, made null when missing; a value that is not an object becomes an empty one first.
    JsonValue& operator[](const std::string& key);

    // Reads the file through JsonReader; throws std::runtime_error when it cannot be opened or its text is rejected.
    void LoadFromFile(const std::filesystem::path& path);
    // Writes the value through JsonWriter, beside the file first and then renamed over it; throws
    // std::runtime_error when the file cannot be written. An existing file is never left half written.
    void WriteToFile(const std::filesystem::path& path) const;

    bool operator==(const JsonValue& other) const;

private:
    Type type_ = Type::Null;
    bool boolean_ = false;
    int integer_ = 0;
    double double_ = 0.0;
    std::string string_;
    Array array_;
    Object object_;
};

} // namespace KestrinEngine::Platform
