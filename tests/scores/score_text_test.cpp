/*
 * Checks the reader that takes one line's fields in turn (a quoted text, a comma, a whole number,
 * and a date and time between hash marks) and the splitter that cuts a text into such lines. Each
 * test drives them with literal text and compares what they give back.
 */
#include "scores/score_text.h"

#include <gtest/gtest.h>

namespace tinselor {
namespace {

TEST(FieldReader, ReadsAnEntryLineFieldByField) {
    // The comma inside the quotes belongs to the name, so only commas outside quotes separate
    // fields.
    FieldReader reader("\"Ann, the 2nd\",-42,#2024-05-06 07:08:09#");
    std::string name;
    int32_t points = 0;
    DateTime stamp;
    ASSERT_TRUE(reader.readQuoted(name));
    ASSERT_TRUE(reader.readComma());
    ASSERT_TRUE(reader.readNumber(points));
    ASSERT_TRUE(reader.readComma());
    ASSERT_TRUE(reader.readDateTime(stamp));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(name, "Ann, the 2nd");
    EXPECT_EQ(points, -42);
    EXPECT_EQ(stamp, (DateTime{2024, 5, 6, 7, 8, 9}));
}

// Only a bare run of decimal digits with an optional minus is read. "2147483648" is refused for
// being one past INT32_MAX, while "2147483647,more" reads because the number ends at the comma.
TEST(FieldReader, NumbersMustBeWholeDecimalFieldsInRange) {
    const struct {
        const char* field;
        bool readable;
        int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"-2147483648", true, INT32_MIN},
        {"2147483647,more", true, INT32_MAX},
        {"2147483648", false, 0},
        {"", false, 0},
        {",5", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"12a", false, 0},
    };
    for (const auto& c : cases) {
        FieldReader reader(c.field);
        int32_t value = 0;
        // The field is printed in quotes so that an empty or space-padded field is visible in a
        // failure.
        EXPECT_EQ(reader.readNumber(value), c.readable) << '"' << c.field << '"';
        if (c.readable) {
            EXPECT_EQ(value, c.value) << c.field;
        }
    }
}

TEST(FieldReader, UnclosedQuotesAndDatesAreRefused) {
    std::string text;
    DateTime stamp;
    EXPECT_FALSE(FieldReader("\"no end").readQuoted(text));
    EXPECT_FALSE(FieldReader("bare").readQuoted(text));
    // A date needs both its opening and its closing hash mark.
    EXPECT_FALSE(FieldReader("#1900-01-01").readDateTime(stamp));
    EXPECT_FALSE(FieldReader("1900-01-01").readDateTime(stamp));
}

// A final line end adds no empty line, but two line ends in a row keep the blank line between
// them. A lone carriage return stays inside its line, and trailing spaces are kept.
TEST(SplitLines, TakesCrLfOrLfAndALastLineWithoutEnd) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(splitLines(""), Lines{});
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(splitLines("a \r\n"), (Lines{"a "}));
    EXPECT_EQ(splitLines("a\rb\r\n"), (Lines{"a\rb"}));
}

}  // namespace
}  // namespace tinselor
