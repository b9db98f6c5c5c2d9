// Reading and writing input records in the recording file's text form.
#include "Core/InputRecord.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <string>

namespace KestrinEngine::Input {

namespace {

// The general printf format: six significant figures, the shorter of fixed and exponent notation.
std::string GeneralText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void WriteGeneral(std::ostream& out, double value)
{
    out << GeneralText(value);
}

// An unsigned 32-bit word. The stream's own reading takes "-1" for the largest word; a sign is damage here.
void ReadWord(std::istream& in, std::uint32_t& word)
{
    if ((in >> std::ws).peek() == '-')
        in.setstate(std::ios::failbit);
    else
        in >> word;
}

} // namespace

std::ostream& WriteInputRecord(std::ostream& out, const InputRecord& record)
{
    for (std::uint32_t word : record.keys)
        out << word << ' ';
    out << '\n' << record.buttons << '\n';
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            out << ' ';
        WriteGeneral(out, record.mousePosition[i]);
    }
    out << '\n';
    WriteGeneral(out, record.duration);
    out << "\n\n";
    return out;
}

bool ReadInputRecord(std::istream& in, InputRecord& record)
{
    for (std::uint32_t& word : record.keys)
        ReadWord(in, word);
    ReadWord(in, record.buttons);
    for (float& coordinate : record.mousePosition)
        in >> coordinate;
    in >> record.duration;
    return static_cast<bool>(in);
}

std::string CheckInputRecord(const InputRecord& record)
{
    // Written so that a NaN fails the test.
    if (!(record.duration >= 0.0 && record.duration <= MaximumRecordDuration))
        return "its duration of " + GeneralText(record.duration) + " s is not one from 0 to " +
               GeneralText(MaximumRecordDuration) + " s";
    for (float coordinate : record.mousePosition)
        if (!std::isfinite(coordinate))
            return "its mouse position is not a finite point";
    return {};
}

std::vector<InputRecord> ReadInputRecords(std::istream& in, std::string* problem)
{
    std::vector<InputRecord> records;
    InputRecord record;
    while (in && !(in >> std::ws).eof()) {
        const std::string which = "record " + std::to_string(records.size() + 1);
        std::string why;
        if (!ReadInputRecord(in, record))
            why = in.eof() ? "the file ends inside it" : "it holds something that is not a number in range";
        else
            why = CheckInputRecord(record);
        if (!why.empty()) {
            if (problem)
                *problem = which + " cannot be played: " + why;
            break;
        }
        records.push_back(record);
    }
    return records;
}

} // namespace KestrinEngine::Input
