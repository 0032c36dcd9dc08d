// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "network/TypedTitle.h"

using namespace std::string_literals;

TEST(TypedTitle, LineBreaksBecomeSpacesAndEveryOtherByteStays)
{
    struct Case {
        CString typed;
        CString applied;
    };
    // "\r\n" is one break and gives one space, but "\n\r" is two. The last case needs the s
    // suffix: without it the text would end at the embedded zero byte.
    const Case cases[] = {
        {"1 Gbit/s", "1 Gbit/s"},
        {"two\r\nlines", "two lines"},
        {"lone\rcr", "lone cr"},
        {"lone\nlf", "lone lf"},
        {"\r\n", " "},
        {"\n\r", "  "},
        {"", ""},
        {"a:b;c,d \\comma caf\xe9 \0nul\t"s, "a:b;c,d \\comma caf\xe9 \0nul\t"s},
    };
    // PrintToString makes control characters visible in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeTypedTitle(c.typed), c.applied) << testing::PrintToString(c.typed);
}
