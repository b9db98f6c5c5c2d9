// One state of the keyboard and mouse and how long it lasted: the unit of input recordings.
// A record is stored as five text lines (key words, button word, mouse x y z, duration, an empty line).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace KestrinEngine::Input {

inline constexpr int KeyWordCount = 15;

struct InputRecord {
    std::array<std::uint32_t, KeyWordCount> keys{};
    std::uint32_t buttons = 0;
    float mousePosition[3] = {0.0f, 0.0f, 0.0f};
    double duration = 0.0;
};

// Writes the record in its five-line form; numbers with at most six significant figures.
std::ostream& WriteInputRecord(std::ostream& out, const InputRecord& record);

// Reads one whole record (whitespace-separated numbers). False, and `record` unspecified, when the
// stream ends inside a record or holds something that is not a number.
bool ReadInputRecord(std::istream& in, InputRecord& record);

// Reads every whole record up to the end of the stream or the first incomplete one, oldest first.
std::vector<InputRecord> ReadInputRecords(std::istream& in);

} // namespace KestrinEngine::Input
