#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_names.h"

namespace tinselor::testing {
namespace {

std::string kindWord(sounds::Kind kind) {
    switch (kind) {
        case sounds::Kind::Speech: return "speech";
        case sounds::Kind::Number: return "number";
        case sounds::Kind::StereoSpeech: return "stereo-speech";
        case sounds::Kind::Effect: return "effect";
        case sounds::Kind::Loop: return "loop";
        case sounds::Kind::MusicLoop: return "music-loop";
        case sounds::Kind::MusicMp3: return "music-mp3";
    }
    return "unknown";
}

// (path, kind) of every file line of the manifest, read as the sound scripts read it.
std::vector<std::pair<std::string, std::string>> manifestFiles() {
    std::ifstream in(TINSELOR_SOUND_MANIFEST);
    std::vector<std::pair<std::string, std::string>> files;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        files.emplace_back(line.substr(0, tab), line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    return files;
}

TEST(SoundNames, ListEveryManifestFileInItsOrderWithItsKind) {
    const auto expected = manifestFiles();
    ASSERT_FALSE(expected.empty());
    std::vector<std::pair<std::string, std::string>> listed;
    for (const sounds::File& file : sounds::all) listed.emplace_back(std::string(file.path), kindWord(file.kind));
    EXPECT_EQ(listed, expected);
}

TEST(SoundNames, NameEachFileByItsFolderAndName) {
    const std::pair<std::string, std::string> cases[] = {
        {sounds::menu::mainintro, "menu/mainintro.wav"},  // a folder is a namespace
        {sounds::menu::menu, "menu/menu.wav"},            // a file may share its folder's name
        {sounds::numbers::n10, "numbers/10.wav"},         // a name cannot start with a digit
        {sounds::steps::n1, "steps/1.wav"},
        {sounds::background, "background.wav"},     // the top folder's files
        {sounds::endings::win, "endings/win.mp3"},  // the extension is dropped
    };
    for (const auto& [constant, path] : cases) EXPECT_EQ(constant, path);
}

}  // namespace
}  // namespace tinselor::testing
