// BankFile: reads a bank, a JSON file of our own format that names the events of a sound project, the
// volume buses (VCAs) they play through, and for each event its sound, loop, fade-out and parameters.
//
//   {
//     "format": "kestrin-bank", "version": 1,
//     "vcas": ["Music", "Ambiance", "SFX", "Dialogue"],          // VCAs this bank declares (optional)
//     "events": [                                                 // in this order on every listing
//       { "path": "event:/Music/MainMusic",                       // required, unique within the bank
//         "bus": "Music",                                         // VCA it plays through; none: the master
//         "loop": true, "fadeOutMs": 1500, "volume": 0.8,         // defaults false, 0, 1
//         "source": { "file": "Samples/MainMusic.ogg" },          // .wav or .ogg below the bank's folder,
//                 // or { "tone": 440, "milliseconds": 1000, "amplitude": 0.5 }, or { "silence": 1000 }
//         "parameters": [                                         // index = position in this list
//           { "name": "Distance", "minimum": 0, "maximum": 100, "default": 0,
//             "gain": [[0, 1], [100, 0]] } ] } ] }                // piecewise-linear gain, none: 1
//
// A parameter's value (clamped to minimum..maximum) sets a gain through its curve; an event's gain is its
// volume times every parameter's gain times its instance volume, and its VCA's fader applies on top.
// Resources/Banks/README.md describes the bundled banks and the script that builds them.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KestrinEngine::AudioLayer {

class BankFile {
public:
    struct Parameter {
        std::string name;
        float minimum = 0.0f;
        float maximum = 1.0f;
        float defaultValue = 0.0f;
        std::vector<std::pair<float, float>> gain; // (value, gain) points, ascending value

        // The gain at `value` (clamped to the curve's ends); 1 without points.
        float GainAt(float value) const;
    };

    enum class SourceKind {
        File,
        Tone,
        Silence
    };

    struct Event {
        std::string path;
        std::string bus;
        bool loop = false;
        int fadeOutMs = 0;
        float volume = 1.0f;
        SourceKind source = SourceKind::Silence;
        std::filesystem::path file; // resolved below the bank's folder
        float toneHz = 440.0f;
        int milliseconds = 1000;
        float amplitude = 0.5f;
        std::vector<Parameter> parameters;
    };

    // Reads `path`; ERR_FILE_NOTFOUND when it cannot be opened, ERR_FILE_BAD when it is not a valid bank
    // (with `error` saying why).
    static Result Read(const std::filesystem::path& path, BankFile& bank, std::string* error);
    // Reads a bank's text, its sample files resolved below `folder`; ERR_FILE_BAD when it is not a valid bank.
    static Result Parse(std::string_view text, const std::filesystem::path& folder, BankFile& bank, std::string* error);

    std::vector<std::string> vcas;
    std::vector<Event> events;
};

} // namespace KestrinEngine::AudioLayer
