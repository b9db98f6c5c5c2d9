// The type keywords of script properties: the widget, options, value kind and range of every keyword the
// object editor knows, and the keywords it refuses.
#include "EditorUI/Properties/ScriptPropertyKinds.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;

namespace {

using Widget = ScriptPropertyWidget;
using Options = ScriptPropertyOptions;

// Checks how the type keyword of a script property is turned into a description of its editor
// widget. Two tables hold a keyword beside the expected result, one for fixed keywords and one for
// ranges with bounds inside the keyword; a loop passes each entry to ClassifyScriptProperty and
// compares the fields. A last test covers the separate question of which keywords need a skeleton
// chooser next to them. The tests share no state, so a new keyword needs just a new table entry.
struct KeywordCase {
    const char* keyword;
    Widget widget;
    Options options;
    // The value kind the widget carries as its tag. Bank and invalid keywords have an empty one,
    // as they get no value widget.
    const char* tag;
    // Whether the chooser has a "None" option; false for widgets that are not choosers.
    bool offersNone;
    // BoolX and Boolx give 1, Lock and Boollock give 2, and the other keywords leave it 0.
    int checkBoxStyle;
};

// Spellings with the same meaning must agree in every column, as "Atlas" and "Skeleton" do.
// "Animation-Atlas" also lists skeletons but differs from both: it offers no "None".
const KeywordCase keywordCases[] = {
    {"Float", Widget::NumberBox, Options::None, "number", false, 0},
    {"Int", Widget::NumberBox, Options::None, "number", false, 0},
    {"Double", Widget::NumberBox, Options::None, "number", false, 0},
    {"float", Widget::NumberBox, Options::None, "number", false, 0},
    {"int", Widget::NumberBox, Options::None, "number", false, 0},
    {"double", Widget::NumberBox, Options::None, "number", false, 0},
    {"integer", Widget::NumberBox, Options::None, "number", false, 0},
    {"Integer", Widget::NumberBox, Options::None, "number", false, 0},
    {"String", Widget::TextBox, Options::None, "string", false, 0},
    {"string", Widget::TextBox, Options::None, "string", false, 0},
    {"std::string", Widget::TextBox, Options::None, "string", false, 0},
    {"Key", Widget::Chooser, Options::Keys, "string", true, 0},
    {"Atlas", Widget::Chooser, Options::Skeletons, "string", true, 0},
    {"Skeleton", Widget::Chooser, Options::Skeletons, "string", true, 0},
    {"Animation-Atlas", Widget::Chooser, Options::Skeletons, "string", false, 0},
    {"Animation", Widget::Chooser, Options::Animations, "string", true, 0},
    {"Ani", Widget::Chooser, Options::Animations, "string", true, 0},
    {"Level", Widget::Chooser, Options::Levels, "string", true, 0},
    {"Cog", Widget::Chooser, Options::Objects, "string", true, 0},
    {"Component", Widget::Chooser, Options::Components, "string", true, 0},
    {"Function", Widget::Chooser, Options::Functions, "string", true, 0},
    {"SoundEvent", Widget::Chooser, Options::SoundEvents, "string", true, 0},
    {"Sound", Widget::Chooser, Options::SoundEvents, "string", true, 0},
    {"Shader", Widget::Chooser, Options::Shaders, "string", true, 0},
    {"Texture", Widget::Chooser, Options::Textures, "string", true, 0},
    {"Image", Widget::Chooser, Options::Textures, "string", true, 0},
    {"bool", Widget::CheckBox, Options::None, "bool", false, 0},
    {"Bool", Widget::CheckBox, Options::None, "bool", false, 0},
    {"Boolean", Widget::CheckBox, Options::None, "bool", false, 0},
    {"Lock", Widget::CheckBox, Options::None, "bool", false, 2},
    {"Boollock", Widget::CheckBox, Options::None, "bool", false, 2},
    {"BoolX", Widget::CheckBox, Options::None, "bool", false, 1},
    {"Boolx", Widget::CheckBox, Options::None, "bool", false, 1},
    {"Bank", Widget::Bank, Options::None, "", false, 0},
    // Letter case counts, and only whole keywords match.
    {"FLOAT", Widget::Invalid, Options::None, "", false, 0},
    {"texture", Widget::Invalid, Options::None, "", false, 0},
    {"boolean", Widget::Invalid, Options::None, "", false, 0},
    {"Strings", Widget::Invalid, Options::None, "", false, 0},
    {"", Widget::Invalid, Options::None, "", false, 0},
    {"Vector3", Widget::Invalid, Options::None, "", false, 0},
};

TEST(ScriptPropertyKinds, EveryKeywordGivesItsWidgetOptionsAndValueKind)
{
    for (const KeywordCase& c : keywordCases) {
        // The keyword is added to failure messages, and the checks do not stop the loop, so one
        // run reports every keyword that is wrong.
        SCOPED_TRACE(c.keyword);
        const ScriptPropertyKind kind = ClassifyScriptProperty(c.keyword);
        EXPECT_EQ(kind.widget, c.widget);
        EXPECT_EQ(kind.options, c.options);
        EXPECT_EQ(kind.tag, c.tag);
        EXPECT_EQ(kind.offersNone, c.offersNone);
        EXPECT_EQ(kind.checkBoxStyle, c.checkBoxStyle);
    }
}

struct RangeCase {
    const char* keyword;
    // When false, the two bounds below are placeholders that the test does not read.
    bool valid;
    float minimum;
    float maximum;
};

// A valid keyword has exactly two finite numbers after "Range", each led by '#', and each must be
// read to its end: "1x" and " 2" are refused. "Range#100#0" gives 0 to 100, and equal bounds are
// allowed. "1e300" is refused because it does not fit a float, whose largest value is about
// 3.4e38.
const RangeCase rangeCases[] = {
    {"Range#0#100", true, 0.0f, 100.0f},
    {"Range#-2.5#7.25", true, -2.5f, 7.25f},
    {"Range#1e2#1e3", true, 100.0f, 1000.0f},
    {"Range#5#5", true, 5.0f, 5.0f},
    // Reversed bounds are swapped.
    {"Range#100#0", true, 0.0f, 100.0f},
    {"Range#3#-3", true, -3.0f, 3.0f},
    // "Range" anywhere in the keyword; the bounds follow it.
    {"FloatRange#1#2", true, 1.0f, 2.0f},
    // Short and malformed keywords are invalid properties.
    {"Range", false, 0, 0},
    {"Range#", false, 0, 0},
    {"Range#5", false, 0, 0},
    {"Range#5#", false, 0, 0},
    {"Range##5", false, 0, 0},
    {"Range#a#b", false, 0, 0},
    {"Range#1#2#3", false, 0, 0},
    {"Range#1x#2", false, 0, 0},
    {"Range#1# 2", false, 0, 0},
    {"Range 0 100", false, 0, 0},
    {"Range:0:100", false, 0, 0},
    {"Range#0#inf", false, 0, 0},
    {"Range#nan#1", false, 0, 0},
    {"Range#0#1e300", false, 0, 0},
    {"range#0#100", false, 0, 0},
};

TEST(ScriptPropertyKinds, RangeKeywordsReadTheirBoundsOrAreInvalid)
{
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(c.keyword);
        const ScriptPropertyKind kind = ClassifyScriptProperty(c.keyword);
        // An invalid range must look like an unknown keyword, with no tag; its bounds carry no
        // meaning and are skipped.
        if (!c.valid) {
            EXPECT_EQ(kind.widget, Widget::Invalid);
            EXPECT_EQ(kind.tag, "");
            continue;
        }
        EXPECT_EQ(kind.widget, Widget::RangeSlider);
        EXPECT_EQ(kind.tag, "Range");
        EXPECT_FLOAT_EQ(kind.minimum, c.minimum);
        EXPECT_FLOAT_EQ(kind.maximum, c.maximum);
    }
}

// The match is on the whole keyword and its letter case. "Animation-Atlas" is refused although it
// starts with "Animation", because its own chooser already lists skeletons.
TEST(ScriptPropertyKinds, OnlyAnimationKeywordsTakeASkeletonChooserBesideThem)
{
    EXPECT_TRUE(IsAnimationKeyword("Animation"));
    EXPECT_TRUE(IsAnimationKeyword("Ani"));
    EXPECT_FALSE(IsAnimationKeyword("Animation-Atlas"));
    EXPECT_FALSE(IsAnimationKeyword("animation"));
    EXPECT_FALSE(IsAnimationKeyword("Skeleton"));
}

} // namespace
