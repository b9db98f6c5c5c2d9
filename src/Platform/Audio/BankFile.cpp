// Reading banks with RapidJSON.
#include "Platform/Audio/BankFile.h"

#include "Platform/OS/ParseJsonDocument.h"
#include "Platform/OS/ResourcePath.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace KestrinEngine::AudioLayer {

namespace {

using Value = rapidjson::Value;

// What makes a file no valid bank; Read turns it into the reason it gives.
struct BankFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lengths of sounds and fades, in milliseconds: at most ten minutes, which keeps a generated sample's memory
// within reason.
constexpr float LongestMilliseconds = 600000.0f;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A number within the float range; `what` names it in the fault.
float FloatOf(const Value& value, const std::string& what)
{
    float number = 0.0f;
    // ReadJsonFloat fails both for a value that is no number and for a number it cannot give as a
    // float, so the type is asked again to pick the matching reason.
    if (!Platform::ReadJsonFloat(value, number))
        throw BankFault(what + (value.IsNumber() ? " is out of range" : " is not a number"));
    return number;
}

// The number under `key` of `owner` (which names it in a fault), or `fallback` without one.
float NumberOr(const Value& object, const char* key, float fallback, const std::string& owner)
{
    const auto it = object.FindMember(key);
    // Only a missing member takes the fallback; one of the wrong type throws, so a "volume" of
    // "loud" is a fault and does not quietly become 1.
    return it == object.MemberEnd() ? fallback : FloatOf(it->value, Quoted(key) + " of " + owner);
}

// Reads a length and cuts it to whole milliseconds: 1500.9 gives 1500, a negative length such as
// -20 gives 0, and 600000 is the longest accepted.
int MillisecondsOr(const Value& object, const char* key, float fallback, const std::string& owner)
{
    const float milliseconds = NumberOr(object, key, fallback, owner);
    if (milliseconds > LongestMilliseconds)
        throw BankFault(Quoted(key) + " of " + owner + " is longer than ten minutes");
    return std::max(0, static_cast<int>(milliseconds));
}

// Finds an optional member and checks its type with the RapidJSON predicate passed as `is`. Null
// means the member is absent; a wrong type, an explicit JSON null included, throws instead, so
// callers can take null as "keep the default". The pointer refers into the document and lasts no
// longer than it.
const Value* MemberOf(const Value& object, const char* key, bool (Value::*is)() const, const char* kind,
                      const std::string& owner)
{
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd())
        return nullptr;
    if (!(it->value.*is)())
        throw BankFault(Quoted(key) + " of " + owner + " is not " + kind);
    return &it->value;
}

const Value* ListOf(const Value& object, const char* key, const std::string& owner)
{
    return MemberOf(object, key, &Value::IsArray, "a list", owner);
}

const Value* TextOf(const Value& object, const char* key, const std::string& owner)
{
    return MemberOf(object, key, &Value::IsString, "text", owner);
}

BankFile::Parameter ReadParameter(const Value& json, const std::string& event)
{
    // FindMember may only be called on an object, so an entry of another type skips the lookup and
    // ends in the same fault as a missing name.
    const Value* name = json.IsObject() ? TextOf(json, "name", "a parameter of " + event) : nullptr;
    if (!name)
        throw BankFault("a parameter of " + event + " needs a \"name\"");
    BankFile::Parameter parameter;
    parameter.name = name->GetString();
    const std::string owner = "parameter " + Quoted(parameter.name);
    parameter.minimum = NumberOr(json, "minimum", 0.0f, owner);
    parameter.maximum = NumberOr(json, "maximum", 1.0f, owner);
    // Has to come before the clamp below, as std::clamp is undefined with its bounds reversed.
    // Equal bounds pass; a minimum of 5 without a maximum fails, since the maximum is then 1.
    if (parameter.maximum < parameter.minimum)
        throw BankFault(owner + " has its maximum below its minimum");
    // Without a default the parameter starts at its minimum; a default outside the range is pulled
    // in, so 150 in 0..100 becomes 100.
    parameter.defaultValue =
        std::clamp(NumberOr(json, "default", parameter.minimum, owner), parameter.minimum, parameter.maximum);
    if (const Value* gain = ListOf(json, "gain", owner)) {
        for (const Value& point : gain->GetArray()) {
            if (!point.IsArray() || point.Size() != 2)
                throw BankFault("a gain point of " + Quoted(parameter.name) + " is not [value, gain]");
            const std::string what = "a gain point of " + Quoted(parameter.name);
            parameter.gain.emplace_back(FloatOf(point[0], what), std::max(FloatOf(point[1], what), 0.0f));
        }
        // GainAt needs ascending values. The sort is stable so that points sharing a value keep
        // their file order, which allows a step: [0, 1], [50, 1], [50, 0], [100, 0] gives 1 up to
        // 50 and 0 above it.
        std::stable_sort(parameter.gain.begin(), parameter.gain.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return parameter;
}

// Fills the source fields of an event whose path must already be set, since the faults quote it.
// When several kinds are named, a file wins over a tone and a tone over silence; the others are
// ignored.
void ReadSource(const Value& json, const std::filesystem::path& folder, BankFile::Event& event)
{
    const std::string owner = "the source of " + Quoted(event.path);
    if (!json.IsObject())
        throw BankFault(owner + " is not an object");
    if (const Value* file = TextOf(json, "file", owner)) {
        auto resolved = Platform::ResolveResourcePath(folder, file->GetString());
        if (!resolved)
            throw BankFault("the source file of " + Quoted(event.path) + " lies outside the bank's folder");
        event.source = BankFile::SourceKind::File;
        event.file = *resolved;
    } else if (json.HasMember("tone")) {
        event.source = BankFile::SourceKind::Tone;
        event.toneHz = NumberOr(json, "tone", 440.0f, owner);
        event.milliseconds = MillisecondsOr(json, "milliseconds", 1000.0f, owner);
        event.amplitude = NumberOr(json, "amplitude", 0.5f, owner);
    } else if (json.HasMember("silence")) {
        event.source = BankFile::SourceKind::Silence;
        event.milliseconds = MillisecondsOr(json, "silence", 1000.0f, owner);
    } else {
        throw BankFault(owner + " names no file, tone or silence");
    }
}

BankFile::Event ReadEvent(const Value& json, const std::filesystem::path& folder)
{
    const Value* path = json.IsObject() ? TextOf(json, "path", "an event") : nullptr;
    if (!path)
        throw BankFault("an event needs a \"path\"");
    BankFile::Event event;
    event.path = path->GetString();
    const std::string owner = Quoted(event.path);
    if (const Value* bus = TextOf(json, "bus", owner))
        event.bus = bus->GetString();
    if (const Value* loop = MemberOf(json, "loop", &Value::IsBool, "true or false", owner))
        event.loop = loop->GetBool();
    event.fadeOutMs = MillisecondsOr(json, "fadeOutMs", 0.0f, owner);
    event.volume = std::max(0.0f, NumberOr(json, "volume", 1.0f, owner));
    // An event without a source keeps the defaults of BankFile::Event, a silence of 1000 ms.
    const auto source = json.FindMember("source");
    if (source != json.MemberEnd())
        ReadSource(source->value, folder, event);
    if (const Value* parameters = ListOf(json, "parameters", owner))
        for (const Value& entry : parameters->GetArray())
            event.parameters.push_back(ReadParameter(entry, owner));
    return event;
}

BankFile ReadBank(const Value& json, const std::filesystem::path& folder)
{
    const auto isBank = [&json] {
        if (!json.IsObject())
            return false;
        const auto format = json.FindMember("format");
        const auto version = json.FindMember("version");
        // Each lookup is compared with MemberEnd and its type checked before the value is read, as
        // RapidJSON requires. Reading the version as a double accepts both 1 and 1.0.
        return format != json.MemberEnd() && format->value.IsString() &&
               std::string(format->value.GetString()) == "kestrin-bank" && version != json.MemberEnd() &&
               version->value.IsNumber() && version->value.GetDouble() == 1.0;
    };
    if (!isBank())
        throw BankFault("not a kestrin-bank file of version 1");
    BankFile read;
    if (const Value* vcas = ListOf(json, "vcas", "the bank"))
        for (const Value& name : vcas->GetArray()) {
            if (!name.IsString())
                throw BankFault("a name in \"vcas\" is not text");
            read.vcas.emplace_back(name.GetString());
        }
    if (const Value* events = ListOf(json, "events", "the bank")) {
        std::set<std::string> paths;
        for (const Value& entry : events->GetArray()) {
            BankFile::Event event = ReadEvent(entry, folder);
            // Has to precede the move below, which takes the path out of `event`. Paths are
            // compared exactly, so two that differ only in case count as different.
            if (!paths.insert(event.path).second)
                throw BankFault("two events have the path " + event.path);
            read.events.push_back(std::move(event));
        }
    }
    return read;
}

} // namespace

// Walks to the first point at or above `value` and interpolates from the point before it: with [0,
// 1] and [100, 0], a value of 25 gives 1 + (0 - 1) * 25 / 100 = 0.75.
float BankFile::Parameter::GainAt(float value) const
{
    if (gain.empty())
        return 1.0f;
    if (value <= gain.front().first)
        return gain.front().second;
    if (value >= gain.back().first)
        return gain.back().second;
    for (size_t i = 1; i < gain.size(); ++i) {
        const auto& [x1, y1] = gain[i];
        if (value <= x1) {
            const auto& [x0, y0] = gain[i - 1];
            return x1 > x0 ? y0 + (y1 - y0) * (value - x0) / (x1 - x0) : y1;
        }
    }
    // A value below the last point has found its segment in the loop, so only NaN, which fails
    // every comparison above, gets here.
    return gain.back().second;
}

Result BankFile::Read(const std::filesystem::path& path, BankFile& bank, std::string* error)
{
    const Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (!file) {
        if (error)
            *error = "cannot read " + path.string() + ": " + file.error;
        return file.missing ? ERR_FILE_NOTFOUND : ERR_FILE_BAD;
    }
    // A bare file name has an empty parent path; "." then serves as the folder for the sample
    // files.
    return Parse(file.text, path.parent_path().empty() ? "." : path.parent_path(), bank, error);
}

Result BankFile::Parse(std::string_view text, const std::filesystem::path& folder, BankFile& bank, std::string* error)
{
    rapidjson::Document json;
    std::string reason;
    if (!Platform::ParseJsonDocument(text, json, reason)) {
        if (error)
            *error = "not JSON: " + reason;
        return ERR_FILE_BAD;
    }
    try {
        // ReadBank builds a bank of its own and throws on the first fault, so `bank` keeps its old
        // contents unless the whole text is valid.
        bank = ReadBank(json, folder);
    } catch (const BankFault& fault) {
        if (error)
            *error = fault.what();
        return ERR_FILE_BAD;
    }
    return OK;
}

} // namespace KestrinEngine::AudioLayer
