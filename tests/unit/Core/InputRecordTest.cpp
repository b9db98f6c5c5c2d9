// The five-line text form of input records: what is written and what a reader accepts.
#include "Core/InputRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

using namespace KestrinEngine::Input;

TEST(InputRecord, WritesFiveLines)
{
    InputRecord record;
    record.keys[2] = 1;
    // This is the largest value 32 unsigned bits can hold. A writer that passed it through a
    // signed int would print -1 instead.
    record.keys[14] = 4294967295u;
    record.buttons = 5;
    record.mousePosition[0] = -12.5f;
    // Seven significant digits are one more than a stream prints by default, so 1234567 comes out
    // as 1.23457e+06 and 1/3 as 0.333333. The text form rounds, and the expected string below pins
    // that rounding.
    record.mousePosition[1] = 1234567.0f;
    record.mousePosition[2] = 15.0f;
    record.duration = 1.0 / 3.0;
    std::ostringstream out;
    WriteInputRecord(out, record);
    // Each of the fifteen keys is followed by a blank, the last one too, and the fifth line is
    // empty.
    EXPECT_EQ(out.str(), "0 0 1 0 0 0 0 0 0 0 0 0 0 0 4294967295 \n"
                         "5\n"
                         "-12.5 1.23457e+06 15\n"
                         "0.333333\n"
                         "\n");
}

TEST(InputRecord, ReadsWhatItWritesAndDropsAnIncompleteRecord)
{
    InputRecord first;
    first.keys[0] = 3;
    first.buttons = 1;
    first.mousePosition[1] = 2.5f;
    first.duration = 0.05;
    std::ostringstream out;
    WriteInputRecord(out, first);
    WriteInputRecord(out, first);
    std::string text = out.str();
    // The text ends in "0.05" and two line ends, six characters, so cutting eight also takes the
    // last mouse number and its line end.
    text.resize(text.size() - 8); // the second record loses its duration

    std::istringstream in(text);
    InputRecord read;
    ASSERT_TRUE(ReadInputRecord(in, read));
    EXPECT_EQ(read.keys, first.keys);
    EXPECT_EQ(read.buttons, 1u);
    EXPECT_FLOAT_EQ(read.mousePosition[1], 2.5f);
    EXPECT_DOUBLE_EQ(read.duration, 0.05);
    EXPECT_FALSE(ReadInputRecord(in, read));
}

TEST(InputRecord, LineBreaksCarryNoMeaning)
{
    // Fifteen keys, the buttons, three mouse numbers and the duration make twenty numbers. The
    // last one is ended by the end of the text alone, with no line end after it.
    std::istringstream in("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 0.5 -1 2 0.25");
    InputRecord read;
    ASSERT_TRUE(ReadInputRecord(in, read));
    EXPECT_EQ(read.keys[14], 15u);
    EXPECT_EQ(read.buttons, 16u);
    EXPECT_FLOAT_EQ(read.mousePosition[0], 0.5f);
    EXPECT_DOUBLE_EQ(read.duration, 0.25);
}

// A damaged record ends the reading: the records before it are kept and the problem names it.
TEST(InputRecord, ADamagedRecordEndsTheReadingAndIsNamed)
{
    const std::string good = "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n0\n1 2 3\n0.5\n\n";
    const std::string keys = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n0\n";
    // Each case supplies the text that follows one good record, so the problem has to count from 1
    // and name record 2.
    const struct {
        const char* what;
        std::string second;
        const char* problem;
    } cases[] = {
        {"NaN duration", keys + "0 0 0\nnan\n\n",
         "record 2 cannot be played: it holds something that is not a number in range"},
        {"negative duration", keys + "0 0 0\n-0.5\n\n",
         "record 2 cannot be played: its duration of -0.5 s is not one from 0 to 86400 s"},
        {"absurd duration", keys + "0 0 0\n1e+300\n\n",
         "record 2 cannot be played: its duration of 1e+300 s is not one from 0 to 86400 s"},
        {"duration beyond a double", keys + "0 0 0\n1e999\n\n",
         "record 2 cannot be played: it holds something that is not a number in range"},
        {"mouse beyond a float", keys + "1e39 0 0\n0.5\n\n",
         "record 2 cannot be played: it holds something that is not a number in range"},
        {"word that is no number", "0 0 x",
         "record 2 cannot be played: it holds something that is not a number in range"},
        {"truncated", keys + "0 0", "record 2 cannot be played: the file ends inside it"},
    };
    for (const auto& c : cases) {
        // A whole record after the damaged one is not read either (a cut-short one can only be the last).
        const bool cutShort = std::string(c.problem).find("ends inside") != std::string::npos;
        // With a good record behind it, the truncated case would no longer be cut short: "0 0"
        // joined to "1 0 0" reads as mouse 0, 1, 0 and duration 0, which is a valid record.
        std::istringstream in(good + c.second + (cutShort ? "" : good));
        std::string problem;
        const std::vector<InputRecord> records = ReadInputRecords(in, &problem);
        ASSERT_EQ(records.size(), 1u) << c.what;
        // Only the good record has a duration of 0.5 s and passes the checks, so this shows which
        // record was kept.
        EXPECT_DOUBLE_EQ(records[0].duration, 0.5) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }

    // Whole records with blanks after the last one, and a stream that never opened, read without a problem.
    std::istringstream whole(good + good + "\n \n");
    std::string problem;
    EXPECT_EQ(ReadInputRecords(whole, &problem).size(), 2u);
    EXPECT_EQ(problem, "");
    std::ifstream closed("/nonexistent/session.input");
    EXPECT_TRUE(ReadInputRecords(closed, &problem).empty());
    EXPECT_EQ(problem, "");

    // The cases above show the reader refusing numbers out of range while it parses. The check is
    // therefore called directly here, on a record filled in memory.
    InputRecord nowhere;
    nowhere.duration = 1.0;
    nowhere.mousePosition[1] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(CheckInputRecord(nowhere), "its mouse position is not a finite point");
    nowhere.mousePosition[1] = 0.0f;
    // A NaN compares false with both limits, so a check that only asked for "below 0 or above
    // 86400" would let it pass.
    nowhere.duration = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CheckInputRecord(nowhere), "its duration of nan s is not one from 0 to 86400 s");
    // Zero belongs to the accepted range, and an empty string means that the record can be played.
    nowhere.duration = 0.0;
    EXPECT_EQ(CheckInputRecord(nowhere), "");
}
