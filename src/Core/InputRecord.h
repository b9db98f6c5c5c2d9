// One state of the keyboard and mouse and how long it lasted: the unit of input recordings.
// A record is stored as five text lines (key words, button word, mouse x y z, duration, an empty line).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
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
// stream ends inside a record or holds something that is not a number, or a key or button word that is
// not one from 0 to 4294967295 ("-1" included).
bool ReadInputRecord(std::istream& in, InputRecord& record);

// The longest state a recording may hold; a longer one is taken for a damaged file.
inline constexpr double MaximumRecordDuration = 24.0 * 60.0 * 60.0;

// Why a record cannot be played back, or an empty text when it can: its duration must be a number of
// seconds from 0 to MaximumRecordDuration and its mouse position finite.
std::string CheckInputRecord(const InputRecord& record);

// Reads the records of a recording, oldest first, up to the end of the stream. A record that is cut short,
// holds something that is not a number, or fails CheckInputRecord ends the reading there: the records
// before it are kept, and `problem` (when given) says which record it was and why. A stream that is not
// open reads as no records and no problem.
std::vector<InputRecord> ReadInputRecords(std::istream& in, std::string* problem = nullptr);

} // namespace KestrinEngine::Input
