// make_fixture_sounds FOLDER: makes the sound folder the whole-program tests share (see
// FixtureProgram), beside FOLDER first and then renamed into place, so a test never reads half of one.
#include <filesystem>
#include <iostream>
#include <string>

#include "support/fixture_sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fixture_sounds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path fresh = folder.string() + ".new";
    try {
        std::filesystem::remove_all(fresh);
        tinselor::testing::writeFixtureSounds(fresh.string());
        std::filesystem::remove_all(folder);
        std::filesystem::rename(fresh, folder);
    } catch (const std::exception& e) {
        std::cerr << "make_fixture_sounds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
