/*
 * Tests percentDecoded, which turns %XX escapes and plus signs into bytes or refuses a bad escape,
 * and parseQuery, which splits on ampersands and decodes each key and value.
 */
#include "query_string.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(PercentDecoded, ReadsWhatTheGameAndBrowsersSend) {
    const std::pair<std::string, std::string> cases[] = {
        {"Tester", "Tester"},
        {"Al%20%26%20Bo%20%231", "Al & Bo #1"},
        {"Zo%C3%ab", "Zo\xc3\xab"},
        {"a+b", "a b"},
        {"%2B", "+"},
        {"a%00b", std::string("a\0b", 3)},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(percentDecoded(text), expected) << text;
}

TEST(PercentDecoded, RefusesAPercentWithoutTwoHexDigits) {
    for (const char* text : {"%", "%4", "abc%", "%G1", "%1g", "100%"}) {
        EXPECT_EQ(percentDecoded(text), std::nullopt) << text;
    }
}

TEST(ParseQuery, SplitsFieldsInOrderAndDecodesEach) {
    // Empty fields between ampersands are skipped, a field without '=' gets an empty value, and an
    // escaped ampersand stays inside its value.
    const auto fields = parseQuery("action=addNew&userID=x%26score%3D9&&flag&score=");
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 4u);
    EXPECT_EQ((*fields)[0].key, "action");
    EXPECT_EQ((*fields)[1].value, "x&score=9");
    EXPECT_EQ((*fields)[2].key, "flag");
    EXPECT_EQ((*fields)[2].value, "");
    EXPECT_EQ((*fields)[3].key, "score");
    EXPECT_EQ((*fields)[3].value, "");
    // A single bad escape anywhere refuses the whole query.
    EXPECT_EQ(parseQuery("a=1&b=%zz"), std::nullopt);
    EXPECT_TRUE(parseQuery("")->empty());
}

}  // namespace
}  // namespace scores
