#include "player_names.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(AcceptedName, KeepsReadableNamesAsTheyAre) {
    for (const char* name : {"Ann", "Al & Bo #1", "Zo\xc3\xab", "\xe5\xb1\xb1\xe7\x94\xb0", "O'Brien, \"Jo\" | x",
                             "\xf0\x9f\x8e\x81 gift"}) {
        EXPECT_EQ(acceptedName(name), name) << name;
    }
}

TEST(AcceptedName, RefusesEmptyBrokenAndControlCharacters) {
    const std::string refused[] = {
        "",
        std::string("a\0b", 3),
        "line\nbreak",
        "carriage\rreturn",
        "tab\there",
        "bell\x07",
        "del\x7f",
        "c1 \xc2\x85 next-line",
        "line separator \xe2\x80\xa8",
        "\xff\xfe",
        "cut \xc3",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        "above unicode \xf4\x90\x80\x80",
    };
    for (const std::string& name : refused) EXPECT_EQ(acceptedName(name), std::nullopt) << name;
}

TEST(AcceptedName, CutsToSixtyFourCharactersNotBytes) {
    EXPECT_EQ(acceptedName(std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(acceptedName(std::string(65, 'a')), std::string(64, 'a'));

    std::string umlauts;
    for (int i = 0; i < 70; ++i) umlauts += "\xc3\xab";
    const auto cut = acceptedName(umlauts);
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, umlauts.substr(0, 128));

    // What lies past the cut is checked too: a control character there still refuses the name.
    EXPECT_EQ(acceptedName(std::string(70, 'a') + "\n"), std::nullopt);
}

TEST(NameForTheGame, BlanksWhatWouldBreakTheGamesBoardParser) {
    EXPECT_EQ(nameForTheGame("O'Brien, \"Jo\" | x"), "O'Brien   Jo    x");
    EXPECT_EQ(nameForTheGame("Zo\xc3\xab & co"), "Zo\xc3\xab & co");
}

}  // namespace
}  // namespace scores
