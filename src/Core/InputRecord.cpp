// Reading and writing input records in the recording file's text form.
#include "Core/InputRecord.h"

#include <cstdio>

namespace KestrinEngine::Input {

namespace {

// The general printf format: six significant figures, the shorter of fixed and exponent notation.
void WriteGeneral(std::ostream& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    out << text;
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
        in >> word;
    in >> record.buttons;
    for (float& coordinate : record.mousePosition)
        in >> coordinate;
    in >> record.duration;
    return static_cast<bool>(in);
}

std::vector<InputRecord> ReadInputRecords(std::istream& in)
{
    std::vector<InputRecord> records;
    InputRecord record;
    while (ReadInputRecord(in, record))
        records.push_back(record);
    return records;
}

} // namespace KestrinEngine::Input
