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
        // Blank only, in any of Unicode's blanks.
        " ",
        "   ",
        "\xc2\xa0",
        "\xe3\x80\x80 \xe2\x80\x83",
        // Format characters: zero-width space, joiner and non-joiner, the marks and overrides that
        // turn text around, isolates, the word joiner, a byte-order mark, a soft hyphen, a tag.
        "\xe2\x80\x8b",
        "A\xe2\x80\x8bnn",
        "Ann\xe2\x80\x8c",
        "A\xe2\x80\x8dnn",
        "\xe2\x80\x8f"
        "Ann",
        "\xe2\x80\xaennA",
        "\xe2\x80\xaa"
        "Ann\xe2\x80\xac",
        "\xe2\x81\xa6"
        "Ann\xe2\x81\xa9",
        "An\xe2\x81\xa0n",
        "\xef\xbb\xbf"
        "Ann",
        "An\xc2\xadn",
        "Ann\xf3\xa0\x80\x81",
    };
    for (const std::string& name : refused) EXPECT_EQ(acceptedName(name), std::nullopt) << name;
}

TEST(AcceptedName, TrimsBlanksAtEitherEndAndKeepsThoseInside) {
    const std::pair<const char*, const char*> cases[] = {
        {" Ann", "Ann"},
        {"Ann ", "Ann"},
        {"  Al  Bo  ", "Al  Bo"},
        {"\xc2\xa0"
         "Ann\xe3\x80\x80",
         "Ann"},
        {"\xe2\x80\x83Zo\xc3\xab\xe2\x80\x83", "Zo\xc3\xab"},
    };
    for (const auto& [posted, kept] : cases) EXPECT_EQ(acceptedName(posted), kept) << posted;
    // Leading blanks do not count towards the 64 characters, and a cut never leaves one at the end.
    EXPECT_EQ(acceptedName("   " + std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(acceptedName(std::string(63, 'a') + " b"), std::string(63, 'a'));
}

TEST(PlayerKey, NamesThatDifferOnlyInCaseOrFormAreOnePlayer) {
    const std::pair<const char*, const char*> same[] = {
        {"Ann", "ann"},
        {"Ann", "ANN"},
        {"\xc3\x89lo\xc3\xafse", "\xc3\xa9LO\xc3\x8fSE"},  // accented capitals
        {"\xc3\xa9", "e\xcc\x81"},                         // composed and decomposed
        {"Ann", "\xef\xbc\xa1nn"},                         // a full-width A
        {"Stra\xc3\x9f"
         "e",
         "STRASSE"},  // sharp s
        {"\xce\xa3\xce\xbf\xcf\x86\xce\xaf\xce\xb1",
         "\xcf\x83\xce\xbf\xcf\x86\xce\xaf\xce\xb1"},  // Greek capital sigma
    };
    for (const auto& [a, b] : same) EXPECT_EQ(playerKey(a), playerKey(b)) << a << " / " << b;
    const std::pair<const char*, const char*> different[] = {
        {"Ann", "Anne"},
        {"Ann", "Ann 2"},
        {"Zo\xc3\xab", "Zoe"},
    };
    for (const auto& [a, b] : different) EXPECT_NE(playerKey(a), playerKey(b)) << a << " / " << b;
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
