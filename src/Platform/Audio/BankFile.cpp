// Reading banks with RapidJSON.
#include "Platform/Audio/BankFile.h"

#include "Platform/OS/ResourcePath.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace KestrinEngine::AudioLayer {

namespace {

using Value = rapidjson::Value;

float NumberOr(const Value& object, const char* key, float fallback)
{
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

bool ReadParameter(const Value& json, BankFile::Parameter& parameter, std::string* error)
{
    if (!json.IsObject() || !json.HasMember("name") || !json["name"].IsString())
        return Fail(error, "a parameter needs a \"name\"");
    parameter.name = json["name"].GetString();
    parameter.minimum = NumberOr(json, "minimum", 0.0f);
    parameter.maximum = NumberOr(json, "maximum", 1.0f);
    if (parameter.maximum < parameter.minimum)
        return Fail(error, "parameter \"" + parameter.name + "\" has its maximum below its minimum");
    parameter.defaultValue =
        std::clamp(NumberOr(json, "default", parameter.minimum), parameter.minimum, parameter.maximum);
    auto gain = json.FindMember("gain");
    if (gain != json.MemberEnd()) {
        if (!gain->value.IsArray())
            return Fail(error, "the gain of parameter \"" + parameter.name + "\" is not a list");
        for (const Value& point : gain->value.GetArray()) {
            if (!point.IsArray() || point.Size() != 2 || !point[0].IsNumber() || !point[1].IsNumber())
                return Fail(error, "a gain point of \"" + parameter.name + "\" is not [value, gain]");
            parameter.gain.emplace_back(point[0].GetFloat(), std::max(point[1].GetFloat(), 0.0f));
        }
        std::stable_sort(parameter.gain.begin(), parameter.gain.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return true;
}

bool ReadSource(const Value& json, const std::filesystem::path& folder, BankFile::Event& event, std::string* error)
{
    if (!json.IsObject())
        return Fail(error, "the source of \"" + event.path + "\" is not an object");
    if (json.HasMember("file")) {
        if (!json["file"].IsString())
            return Fail(error, "the source file of \"" + event.path + "\" is not text");
        auto resolved = Platform::ResolveResourcePath(folder, json["file"].GetString());
        if (!resolved)
            return Fail(error, "the source file of \"" + event.path + "\" lies outside the bank's folder");
        event.source = BankFile::SourceKind::File;
        event.file = *resolved;
    } else if (json.HasMember("tone")) {
        event.source = BankFile::SourceKind::Tone;
        event.toneHz = NumberOr(json, "tone", 440.0f);
        event.milliseconds = static_cast<int>(NumberOr(json, "milliseconds", 1000.0f));
        event.amplitude = NumberOr(json, "amplitude", 0.5f);
    } else if (json.HasMember("silence")) {
        event.source = BankFile::SourceKind::Silence;
        event.milliseconds = static_cast<int>(NumberOr(json, "silence", 1000.0f));
    } else {
        return Fail(error, "the source of \"" + event.path + "\" names no file, tone or silence");
    }
    return true;
}

bool ReadEvent(const Value& json, const std::filesystem::path& folder, BankFile::Event& event, std::string* error)
{
    if (!json.IsObject() || !json.HasMember("path") || !json["path"].IsString())
        return Fail(error, "an event needs a \"path\"");
    event.path = json["path"].GetString();
    if (json.HasMember("bus") && json["bus"].IsString())
        event.bus = json["bus"].GetString();
    if (json.HasMember("loop") && json["loop"].IsBool())
        event.loop = json["loop"].GetBool();
    event.fadeOutMs = std::max(0, static_cast<int>(NumberOr(json, "fadeOutMs", 0.0f)));
    event.volume = std::max(0.0f, NumberOr(json, "volume", 1.0f));
    if (json.HasMember("source") && !ReadSource(json["source"], folder, event, error))
        return false;
    auto parameters = json.FindMember("parameters");
    if (parameters != json.MemberEnd()) {
        if (!parameters->value.IsArray())
            return Fail(error, "the parameters of \"" + event.path + "\" are not a list");
        for (const Value& entry : parameters->value.GetArray()) {
            BankFile::Parameter parameter;
            if (!ReadParameter(entry, parameter, error))
                return false;
            event.parameters.push_back(std::move(parameter));
        }
    }
    return true;
}

} // namespace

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
    return gain.back().second;
}

Result BankFile::Read(const std::filesystem::path& path, BankFile& bank, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(error, "cannot open " + path.string());
        return ERR_FILE_NOTFOUND;
    }
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document json;
    json.Parse(text.str().c_str());
    if (json.HasParseError()) {
        Fail(error, std::string("not JSON: ") + rapidjson::GetParseError_En(json.GetParseError()));
        return ERR_FILE_BAD;
    }
    if (!json.IsObject() || !json.HasMember("format") || !json["format"].IsString() ||
        std::string(json["format"].GetString()) != "kestrin-bank" || NumberOr(json, "version", 0.0f) != 1.0f) {
        Fail(error, "not a kestrin-bank file of version 1");
        return ERR_FILE_BAD;
    }
    BankFile read;
    auto vcas = json.FindMember("vcas");
    if (vcas != json.MemberEnd() && vcas->value.IsArray())
        for (const Value& name : vcas->value.GetArray())
            if (name.IsString())
                read.vcas.emplace_back(name.GetString());
    auto events = json.FindMember("events");
    if (events != json.MemberEnd()) {
        if (!events->value.IsArray()) {
            Fail(error, "\"events\" is not a list");
            return ERR_FILE_BAD;
        }
        std::set<std::string> paths;
        const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
        for (const Value& entry : events->value.GetArray()) {
            Event event;
            if (!ReadEvent(entry, folder, event, error))
                return ERR_FILE_BAD;
            if (!paths.insert(event.path).second) {
                Fail(error, "two events have the path " + event.path);
                return ERR_FILE_BAD;
            }
            read.events.push_back(std::move(event));
        }
    }
    bank = std::move(read);
    return OK;
}

} // namespace KestrinEngine::AudioLayer
