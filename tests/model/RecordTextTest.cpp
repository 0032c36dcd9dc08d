// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecordText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <clocale>
#include <cmath>

namespace {

// Checks the helpers for text records: escaping and restoring reserved characters, trimming,
// splitting a record at its colon, and converting numbers to text and back. Each escape case runs
// both ways, while formatting and parsing of numbers have tables of their own. Texts with an
// embedded NUL are built with an explicit length, since the NUL would otherwise end the literal.
struct EscapeCase {
    CString plain;
    CString escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << testing::PrintToString(c.plain); }

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, EscapesAndRestores)
{
    EXPECT_EQ(EscapeRecordText(GetParam().plain), GetParam().escaped);
    EXPECT_EQ(UnescapeRecordText(GetParam().escaped), GetParam().plain);
}

// Of CR, CR, LF, LF only the inner pair is a line break and becomes \newline; the outer two stay.
INSTANTIATE_TEST_SUITE_P(Texts, EscapeTest,
                         testing::Values(EscapeCase{"a:b;c,d\r\ne", "a\\colonb\\semicolonc\\commad\\newlinee"},
                                         EscapeCase{"", ""}, EscapeCase{"plain text", "plain text"},
                                         EscapeCase{"::", "\\colon\\colon"},
                                         // A lone CR or LF is not a line break of the record.
                                         EscapeCase{"a\nb\rc", "a\nb\rc"}, EscapeCase{"\r\r\n\n", "\r\\newline\n"},
                                         EscapeCase{CString("a\0b", 3), CString("a\0b", 3)}));

TEST(UnescapeTest, BackslashIsNotEscapedSoTypedSequencesAreReadAsTheirCharacter)
{
    EXPECT_EQ(EscapeRecordText("\\comma"), "\\comma");
    EXPECT_EQ(UnescapeRecordText(EscapeRecordText("\\comma")), ",");
}

TEST(UnescapeTest, PassesRunInOrderOverTheWholeText)
{
    // The "\colon" pass runs first, so the colon it restores can complete no later sequence, and a
    // half sequence stays as it is.
    EXPECT_EQ(UnescapeRecordText("\\col\\colonon"), "\\col:on");
    EXPECT_EQ(UnescapeRecordText("\\semi\\comma"), "\\semi,");
    EXPECT_EQ(UnescapeRecordText("\\newline\\newline"), "\r\n\r\n");
}

TEST(TrimTest, RemovesRecordWhiteSpaceAtBothEndsOnly)
{
    EXPECT_EQ(TrimRecordText(" \t\r\n\v\f a b \t\r\n\v\f"), "a b");
    EXPECT_EQ(TrimRecordText("   "), "");
    EXPECT_EQ(TrimRecordText(""), "");
    // NUL does not count as white space, so it stays at both ends.
    EXPECT_EQ(TrimRecordText(CString("\0x\0", 3)), CString("\0x\0", 3));
}

TEST(SplitRecordAtColonTest, NeedsExactlyOneColon)
{
    CString tag = "old";
    CString data = "old";
    // The cut leaves " tag \t" and " data ;\r\n", and each part is trimmed on its own. The
    // semicolon is not white space and stays with the data.
    EXPECT_TRUE(SplitRecordAtColon(" tag \t: data ;\r\n", tag, data));
    EXPECT_EQ(tag, "tag");
    EXPECT_EQ(data, "data ;");
    EXPECT_TRUE(SplitRecordAtColon(":", tag, data));
    EXPECT_EQ(tag, "");
    EXPECT_EQ(data, "");

    // Known values show that a failed split leaves both outputs untouched.
    tag = data = "old";
    // The last record is ten million colons long, so a split that cut out every field before
    // rejecting it would do a great deal of work for nothing.
    for (const CString& record : CStringArray{"", "no colon", "a:b:c", "::", CString(10000000, ':')}) {
        EXPECT_FALSE(SplitRecordAtColon(record, tag, data));
        EXPECT_EQ(tag, "old");
        EXPECT_EQ(data, "old");
    }
}

struct DoubleFormatCase {
    double value;
    CString text;
};

void PrintTo(const DoubleFormatCase& c, std::ostream* os) { *os << testing::PrintToString(c.value); }

class FormatDoubleTest : public testing::TestWithParam<DoubleFormatCase> {};

TEST_P(FormatDoubleTest, WritesSixDecimals) { EXPECT_EQ(FormatRecordDouble(GetParam().value), GetParam().text); }

// Decimals beyond the sixth are rounded away, so 0.0000004 is written as zero and is lost when the
// text is read again.
INSTANTIATE_TEST_SUITE_P(Values, FormatDoubleTest,
                         testing::Values(DoubleFormatCase{0.0, "0.000000"}, DoubleFormatCase{10.0, "10.000000"},
                                         DoubleFormatCase{-2.5, "-2.500000"}, DoubleFormatCase{1.0 / 3.0, "0.333333"},
                                         DoubleFormatCase{0.0000004, "0.000000"},
                                         DoubleFormatCase{1e20, "100000000000000000000.000000"}));

TEST(FormatDoubleTest, HugeValueIsWrittenWhole)
{
    const CString text = FormatRecordDouble(-1.7976931348623157e308);
    // One sign, 309 digits, and 7 characters for the point and six decimals make 317, so a small
    // fixed buffer would not hold the result.
    EXPECT_EQ(text.size(), 1u + 309u + 7u);
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

TEST(FormatDoubleTest, DecimalPointIsAPointInAnyLocale)
{
    // A desktop session may run with a locale whose decimal point is a comma.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that was returned.
    const CString saved = old ? old : "C";
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatRecordDouble(2.5), "2.500000");
    EXPECT_DOUBLE_EQ(ParseRecordDouble("2.5"), 2.5);
    // The locale belongs to the whole process, so without this later tests would run with a
    // decimal comma. The checks above are EXPECT and not ASSERT, which lets the test get here even
    // when they fail.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatIntTest, WritesDecimal)
{
    EXPECT_EQ(FormatRecordInt(0), "0");
    EXPECT_EQ(FormatRecordInt(-17), "-17");
    // The magnitude 2147483648 does not fit an int, so the sign cannot be handled by negating the
    // value as an int.
    EXPECT_EQ(FormatRecordInt(INT_MIN), "-2147483648");
}

struct IntCase {
    CString text;
    int value;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class ParseIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, ReadsAsAtoi) { EXPECT_EQ(ParseRecordInt(GetParam().text), GetParam().value); }

// Reading skips leading white space, takes one optional sign and then digits up to the first other
// character, so "3.9" gives 3. A sign with no digit right after it, as in "- 4" and "--1", gives
// 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntTest,
                         testing::Values(IntCase{"12abc", 12}, IntCase{"-7", -7}, IntCase{"+8", 8}, IntCase{"", 0},
                                         IntCase{"abc", 0}, IntCase{" \t\n42", 42}, IntCase{"- 4", 0},
                                         IntCase{"3.9", 3}, IntCase{"--1", 0}, IntCase{"2147483647", INT_MAX},
                                         IntCase{"-2147483648", INT_MIN},
                                         // Out of range is clamped instead of overflowing.
                                         IntCase{"2147483648", INT_MAX}, IntCase{"-2147483649", INT_MIN},
                                         IntCase{"99999999999999999999999999999", INT_MAX},
                                         IntCase{"-99999999999999999999999999999", INT_MIN},
                                         IntCase{CString("5\0"
                                                         "9",
                                                         3),
                                                 5}));

struct DoubleCase {
    CString text;
    double value;
};

void PrintTo(const DoubleCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class ParseDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(ParseDoubleTest, ReadsAsStrtod) { EXPECT_DOUBLE_EQ(ParseRecordDouble(GetParam().text), GetParam().value); }

// The literal is cut after \0 because \05 would be read as one octal escape. "1,5" stops at the
// comma, and 1e-400 is too small for a double and comes out as 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDoubleTest,
                         testing::Values(DoubleCase{"3.5e1x", 35.0}, DoubleCase{"abc", 0.0}, DoubleCase{"", 0.0},
                                         DoubleCase{"  -1.25", -1.25}, DoubleCase{"10.000000", 10.0},
                                         DoubleCase{"1,5", 1.0}, DoubleCase{".5", 0.5},
                                         DoubleCase{CString("7\0"
                                                            "5",
                                                            3),
                                                    7.0},
                                         DoubleCase{"1e-400", 0.0}));

TEST(ParseDoubleTest, OutOfRangeAndSpecialValuesReadAsStrtodGivesThem)
{
    EXPECT_EQ(ParseRecordDouble("1e999"), HUGE_VAL);
    EXPECT_EQ(ParseRecordDouble("-1e999"), -HUGE_VAL);
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(ParseRecordDouble("nan")));
    EXPECT_EQ(ParseRecordDouble("inf"), HUGE_VAL);
}

}  // namespace
