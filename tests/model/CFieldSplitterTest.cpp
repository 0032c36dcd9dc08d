// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CFieldSplitter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks how a text is cut into fields at a separator and how the fields are read back as text,
// int or double. The table runs Split and compares the whole list of fields, where a limit of 0
// stands for no limit. The getter tests read by index through output parameters, and the last test
// splits a very long text.
struct SplitCase {
    CString text;
    CString separator;
    std::vector<CString> fields;
    int limit = 0;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.text) << " at " << testing::PrintToString(c.separator) << " limit " << c.limit;
}

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsAtEverySeparator)
{
    CFieldSplitter fields;
    fields.Split(GetParam().text, GetParam().separator, GetParam().limit);
    EXPECT_EQ(static_cast<const CStringArray&>(fields), GetParam().fields);
    EXPECT_EQ(fields.GetSize(), static_cast<int>(GetParam().fields.size()));
}

// Without a limit, a text with n separators gives n + 1 fields, so even an empty text has one. In
// "a::b" the cut is at index 1 and reading resumes at index 2, which leaves ":b".
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTest,
    testing::Values(SplitCase{"a,b,,c", ",", {"a", "b", "", "c"}}, SplitCase{"abc", ",", {"abc"}},
                    SplitCase{"", ",", {""}}, SplitCase{"a,", ",", {"a", ""}}, SplitCase{",", ",", {"", ""}},
                    SplitCase{",,,", ",", {"", "", "", ""}}, SplitCase{" x , y ", ",", {" x ", " y "}},
                    SplitCase{"tag:data:more", ":", {"tag", "data", "more"}},
                    SplitCase{CString("a\0,b", 4), ",", {CString("a\0", 2), "b"}},
                    // Exactly one character is skipped after a longer separator; an empty one finds nothing.
                    SplitCase{"a::b", "::", {"a", ":b"}}, SplitCase{"a,b", "", {"a,b"}},
                    // A limit leaves the rest of the text in the last field.
                    SplitCase{"a,b,,c", ",", {"a", "b", ",c"}, 3}, SplitCase{"a,b", ",", {"a,b"}, 1},
                    SplitCase{"a,b", ",", {"a", "b"}, 2}, SplitCase{"a,b", ",", {"a", "b"}, 9},
                    SplitCase{"", ",", {""}, 2}));

TEST(SplitTest, SplitReplacesEarlierFields)
{
    CFieldSplitter fields("a,b,c", ",");
    fields.Split("x", ",");
    EXPECT_EQ(fields.GetSize(), 1);
    EXPECT_EQ(fields[0], "x");
}

TEST(SplitGetterTest, GettersGiveTheFieldOrTheDefault)
{
    const CFieldSplitter fields("12abc,-7,,3.5e1x,abc", ",");
    CString text = "unchanged";
    // The start values differ from the expected results, so a getter that left its output alone
    // would be noticed.
    int number = 99;
    double real = 99.0;

    fields.GetInt(0, number);
    EXPECT_EQ(number, 12);
    fields.GetInt(1, number);
    EXPECT_EQ(number, -7);
    fields.GetInt(2, number);
    EXPECT_EQ(number, 0);
    fields.GetDouble(3, real);
    EXPECT_DOUBLE_EQ(real, 35.0);
    fields.GetDouble(4, real);
    EXPECT_DOUBLE_EQ(real, 0.0);
    fields.GetText(4, text);
    EXPECT_EQ(text, "abc");

    // 5 is the first index past the five fields. Out of range, the outputs are overwritten with an
    // empty text or zero, not left as they were.
    for (int index : {-1, 5, 1000}) {
        fields.GetText(index, text);
        EXPECT_EQ(text, "");
        number = 99;
        fields.GetInt(index, number);
        EXPECT_EQ(number, 0);
        real = 99.0;
        fields.GetDouble(index, real);
        EXPECT_DOUBLE_EQ(real, 0.0);
    }
}

TEST(SplitScaleTest, MillionSeparatorsGiveEveryField)
{
    CString text;
    // The text ends with a separator, so one empty field follows the million "ab" fields.
    for (int i = 0; i < 1000000; ++i)
        text += "ab,";
    const CFieldSplitter fields(text, ",");
    ASSERT_EQ(fields.GetSize(), 1000001);
    EXPECT_EQ(fields[999999], "ab");
    EXPECT_EQ(fields[1000000], "");
}

}  // namespace
