// The five-line text form of input records: what is written and what a reader accepts.
#include "Core/InputRecord.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace KestrinEngine::Input;

TEST(InputRecord, WritesFiveLines)
{
    InputRecord record;
    record.keys[2] = 1;
    record.keys[14] = 4294967295u;
    record.buttons = 5;
    record.mousePosition[0] = -12.5f;
    record.mousePosition[1] = 1234567.0f;
    record.mousePosition[2] = 15.0f;
    record.duration = 1.0 / 3.0;
    std::ostringstream out;
    WriteInputRecord(out, record);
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
    std::istringstream in("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 0.5 -1 2 0.25");
    InputRecord read;
    ASSERT_TRUE(ReadInputRecord(in, read));
    EXPECT_EQ(read.keys[14], 15u);
    EXPECT_EQ(read.buttons, 16u);
    EXPECT_FLOAT_EQ(read.mousePosition[0], 0.5f);
    EXPECT_DOUBLE_EQ(read.duration, 0.25);
}
