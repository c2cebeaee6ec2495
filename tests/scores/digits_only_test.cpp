#include "scores/digits_only.h"

#include <gtest/gtest.h>

namespace tinselor {
namespace {

TEST(DigitsOnly, KeepsTheMinusAndTheDigitsInTheirOrder) {
    const std::pair<std::string, std::string> cases[] = {
        {"1", "1"},
        {"1\r\n", "1"},
        {" 1 ", "1"},
        {"\t1\n\n", "1"},
        {"-1", "-1"},
        {"1.0", "10"},
        {"1/1", "11"},
        {"", ""},
        {"OK: 1", "1"},
        {"+1", "1"},
        {"<b>1</b>", "1"},
        {std::string("\0"
                     "1",
                     2),
         "1"},
        {"\xff\xfe"
         "1",
         "1"},
        {"caf\xc3\xa9 1", "1"},              // é is in the single-byte range
        {"1\xe2\x82\xac", "1\xe2\x82\xac"},  // the euro sign is not, and stays
        {"\xe2\x82", ""},                    // a cut-off character is two single bytes
        {"\xc0\xb1", ""},                    // an over-long "1" is not a digit
        {"12-34", "12-34"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(digitsOnly(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace tinselor
