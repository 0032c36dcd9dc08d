// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/model/ModelTestObjects.h"

namespace {

// Checks the text record an object is saved as and read back from: a type tag, a colon, seven
// comma-separated fields and a closing semicolon. Saving is compared with exact strings, and
// loading runs through one table of accepted records and one of refused ones. LoadFromRecord
// leaves the caller's text alone, while LoadBaseRecord and SplitRecordTag cut their argument down
// as they read, so the tests look at what remains in it. A round trip and a very long record close
// the set.
TEST(EntityRecordTest, SavesTheBaseRecord)
{
    EXPECT_EQ(CDiagramEntity().SaveToRecord(), "basic:0.000000,0.000000,0.000000,0.000000,,,0;");

    auto entity = MakeEntity(10, 20, 110, 70, "A, B");
    entity->SetName("7");
    EXPECT_EQ(entity->SaveToRecord(), "basic:10.000000,20.000000,110.000000,70.000000,A\\comma B,7,0;");
    // The same text as the saved record but without the closing semicolon.
    EXPECT_EQ(entity->FormatRecord(), "basic:10.000000,20.000000,110.000000,70.000000,A\\comma B,7,0");

    // Holds the characters that would break the record apart. Each is written as a backslash word,
    // and the pair \r\n becomes a single \newline.
    entity->SetTitle("a:b;c\r\n");
    entity->SetName("x,y");
    entity->SetGroup(-3);
    // The type name is the tag of the record, so a record saved under this name no longer starts
    // with "basic".
    entity->SetTypeName("my type");
    EXPECT_EQ(entity->SaveToRecord(),
              "my type:10.000000,20.000000,110.000000,70.000000,a\\colonb\\semicolonc\\newline,x\\commay,-3;");
}

struct LoadCase {
    CString record;
    CRect rect;
    CString title;
    CString name;
    int group;
};

// Prints the record quoted and escaped, so blanks, line ends and NUL characters show up in a
// failure message.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << testing::PrintToString(c.record); }

class LoadRecordTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadRecordTest, ReadsTheRecord)
{
    CDiagramEntity entity;
    const CString record = GetParam().record;
    ASSERT_TRUE(entity.LoadFromRecord(record));
    EXPECT_EQ(entity.GetRect(), GetParam().rect);
    EXPECT_EQ(entity.GetTitle(), GetParam().title);
    EXPECT_EQ(entity.GetName(), GetParam().name);
    EXPECT_EQ(entity.GetGroup(), GetParam().group);
    // The caller's record must come through unchanged, even though reading it involves trimming
    // and cutting.
    EXPECT_EQ(record, GetParam().record);
}

// Blanks around the tag are dropped, but those inside the title and name are kept. Fields after
// the seventh are ignored here. An object is at least 1 by 1, so 10,10,5,5 becomes 10,10,11,11,
// and a group beyond the int range stops at INT_MAX. The record with a NUL inside is given a
// length because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadRecordTest,
    testing::Values(LoadCase{"basic:1,2,3,4,t,n,0", CRect(1, 2, 3, 4), "t", "n", 0},
                    LoadCase{" basic : 1,2,3,4,t,n,5; ", CRect(1, 2, 3, 4), "t", "n", 5},
                    LoadCase{"basic:1,2,3,4,a\\colonb\\newlinec,n,0;", CRect(1, 2, 3, 4), "a:b\r\nc", "n", 0},
                    LoadCase{"basic:1,2,3,4,t,n,0,9,x;", CRect(1, 2, 3, 4), "t", "n", 0},
                    // Fields are not validated: what is not a number reads as 0; the limits apply.
                    LoadCase{"basic:x,y,z,w,,,g;", CRect(0, 0, 1, 1), "", "", 0},
                    LoadCase{"basic:10,10,5,5,t,n,0;", CRect(10, 10, 11, 11), "t", "n", 0},
                    LoadCase{"basic:1,2,3,4,t,n,99999999999;", CRect(1, 2, 3, 4), "t", "n", INT_MAX},
                    LoadCase{"basic:1,2,3,4, t , n ,0;", CRect(1, 2, 3, 4), " t ", " n ", 0},
                    LoadCase{"basic:1,2,3,4,t,n,0;;", CRect(1, 2, 3, 4), "t", "n", 0},
                    LoadCase{CString("basic:1,2,3,4,t\0u,n,0;", 23), CRect(1, 2, 3, 4), CString("t\0u", 3), "n", 0}));

class RejectRecordTest : public testing::TestWithParam<CString> {};

TEST_P(RejectRecordTest, RefusesAndLeavesTheObjectAsItWas)
{
    auto entity = MakeEntity(5, 6, 7, 8, "keep");
    entity->SetName("me");
    entity->SetGroup(2);
    // The saved record covers position, title, name and group at once, so comparing it afterwards
    // shows a change to any of them.
    const CString before = entity->SaveToRecord();
    EXPECT_FALSE(entity->LoadFromRecord(GetParam()));
    EXPECT_EQ(entity->SaveToRecord(), before);
}

// Among the reasons for refusal are six fields instead of seven, a tag that differs even in case
// only, and a missing or second colon. An unescaped colon in the title counts as a second one.
// 1e999 is too large for a double and becomes infinite, so it is refused, whereas plain text such
// as "x" reads as 0.
INSTANTIATE_TEST_SUITE_P(Records, RejectRecordTest,
                         testing::Values("basic:1,2,3,4,t,n", "other:1,2,3,4,t,n,0;", "Basic:1,2,3,4,t,n,0;",
                                         "basic:1,2,3,4,a:b,n,0;", "basic1,2,3,4,t,n,0;", "", ":", "::", ";", ",,,,,,",
                                         ",,,,,,:", "basic:", "basic:;", ":basic,1,2,3,4,t,n,0", CString("\0\0\0", 3),
                                         CString("basic\0:1,2,3,4,t,n,0;", 21),
                                         // A number that is not finite: no object can be there.
                                         "basic:1e999,2,3,4,t,n,0;", "basic:1,-1e999,3,4,t,n,0;",
                                         "basic:1,2,nan,4,t,n,0;", "basic:1,2,3,-inf,t,n,0;", "basic:1,2,3,4,t,n,inf;"));

TEST(EntityRecordTest, RecordOfOnlySeparatorsAfterTheTagReadsAsZeros)
{
    CDiagramEntity entity;
    // Six commas separate seven empty fields, which is enough to be accepted. The coordinates read
    // as 0 and the minimum size turns the rectangle into 1 by 1.
    ASSERT_TRUE(entity.LoadFromRecord("basic:,,,,,,;"));
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, 1, 1));
    EXPECT_EQ(entity.GetTitle(), "");
}

TEST(EntityRecordTest, LoadBaseRecordLeavesTheFieldsAfterTheSeventh)
{
    CDiagramEntity entity;
    CString record = "basic:1,2,3,4,t,n,0,9,x;";
    ASSERT_TRUE(entity.LoadBaseRecord(record));
    // The tag, the seven base fields and the closing semicolon are gone, so a subclass can go on
    // reading its own fields from here.
    EXPECT_EQ(record, "9,x");

    record = " basic : 1,2,3,4,t,n,0 ; ";
    ASSERT_TRUE(entity.LoadBaseRecord(record));
    EXPECT_EQ(record, "");

    // The extra fields stay as cut: not unescaped, not trimmed.
    record = "basic:1,2,3,4,t,n,0, a\\comma ,;";
    ASSERT_TRUE(entity.LoadBaseRecord(record));
    EXPECT_EQ(record, " a\\comma ,");
}

TEST(EntityRecordTest, LoadBaseRecordLeavesTheDataPartOnFailure)
{
    CDiagramEntity entity;
    // The tag is cut off before it is compared, so even a wrong tag leaves only the trimmed data
    // part. A caller that wants to try the record again needs its own copy.
    CString record = " other : 1,2 ; ";
    EXPECT_FALSE(entity.LoadBaseRecord(record));
    EXPECT_EQ(record, "1,2 ;");

    record = "basic:1,2;";
    EXPECT_FALSE(entity.LoadBaseRecord(record));
    EXPECT_EQ(record, "1,2;");

    // With two colons no tag can be split off, so in this case the text stays whole.
    record = "a:b:c";
    EXPECT_FALSE(entity.LoadBaseRecord(record));
    EXPECT_EQ(record, "a:b:c");
}

TEST(EntityRecordTest, SplitRecordTagNeedsExactlyOneColon)
{
    const CDiagramEntity entity;
    // Blanks, tabs and line ends are trimmed from both parts, but the semicolon stays; removing it
    // is left to the later steps of loading.
    CString text = " tag \t: data ;\r\n";
    EXPECT_EQ(entity.SplitRecordTag(text), "tag");
    EXPECT_EQ(text, "data ;");

    text = "a:b:c";
    // An empty result means that no tag was found, and the text is then left as it was.
    EXPECT_EQ(entity.SplitRecordTag(text), "");
    EXPECT_EQ(text, "a:b:c");

    text = "no colon";
    EXPECT_EQ(entity.SplitRecordTag(text), "");
    EXPECT_EQ(text, "no colon");
}

TEST(EntityRecordTest, SavedRecordReadsBackExactly)
{
    // These fractions are exact in binary and fit into six decimals, so nothing is lost in the
    // text. The title mixes every escaped character with a lone backslash, which must survive as
    // well.
    auto source = MakeEntity(-10.25, 20.5, 110.125, 70.75, "Title: a, b; c\r\nd \\ e");
    source->SetName("name,1");
    source->SetGroup(12);
    CDiagramEntity copy;
    ASSERT_TRUE(copy.LoadFromRecord(source->SaveToRecord()));
    EXPECT_EQ(copy.SaveToRecord(), source->SaveToRecord());
    EXPECT_EQ(copy.GetTitle(), source->GetTitle());
    EXPECT_EQ(copy.GetName(), "name,1");
    EXPECT_DOUBLE_EQ(copy.GetLeft(), -10.25);
}

TEST(EntityRecordTest, HugeRecordWithManyFieldsLoads)
{
    CString record = "basic:1,2,3,4,t,n,0";
    for (int i = 0; i < 200000; ++i)
        record += ",x";
    CDiagramEntity entity;
    // LoadBaseRecord rewrites its argument, so it works on a copy.
    CString rest = record;
    ASSERT_TRUE(entity.LoadBaseRecord(rest));
    // The comma before the first x goes with the seventh field. That leaves 200000 letters and
    // 199999 commas between them, 399999 characters in all.
    EXPECT_EQ(rest.size(), 200000u * 2 - 1);
}

}  // namespace
