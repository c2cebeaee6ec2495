/*
 * Tests how the web build handles the music loops. servedSoundUrl picks the URL a game sound path
 * is fetched from. fitToRecording turns whatever the browser decoded from an MP3 into exactly the
 * recording an Mp3Extent describes. A WAV written through LocalStorageFiles reads back through
 * loadWavFile unchanged. fitToRecording writes a note only when the decoded length matches neither
 * the recording nor the whole file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sound_files.h"
#include "platform/web/local_storage_files.h"
#include "platform/web/page_storage.h"
#include "platform/web/served_music.h"
#include "platform/web/served_sounds.h"

namespace tinselor::web {
namespace {

TEST(ServedMusicTest, OnlyTheMusicLoopsAreServedAsMp3) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tinselor/sounds/menu/menu.wav", "sounds/menu/menu.mp3"},
        {"/tinselor/sounds/background.wav", "sounds/background.mp3"},
        // Speech, a looping effect, a song and a name the folder does not hold keep their names.
        {"/tinselor/sounds/menu/main1.wav", "sounds/menu/main1.wav"},
        {"/tinselor/sounds/gifts/gift1.wav", "sounds/gifts/gift1.wav"},
        {"/tinselor/sounds/intro.mp3", "sounds/intro.mp3"},
        {"/tinselor/sounds/menu.wav", "sounds/menu.wav"},
        {"/tinselor/data/menu/menu.wav", ""},
    };
    // Paths are taken relative to /tinselor/; a path outside the sounds folder gets an empty URL.
    for (const auto& [path, url] : cases) EXPECT_EQ(servedSoundUrl(path), url) << path;
}

// Every sound built here is at 22050 Hz, the rate the fitting test expects back.
PcmSound pcm(int channels, std::initializer_list<int16_t> samples) {
    PcmSound sound;
    sound.sampleRate = 22050;
    sound.channels = channels;
    sound.samples.assign(samples.begin(), samples.end());
    return sound;
}

TEST(ServedMusicTest, TheDecodedMusicIsCutToTheRecordingWhateverTheBrowserLeftOfTheLeadIn) {
    // A recording of 6 frames in an MP3 of 10 whole frames whose first 3 come before it.
    const Mp3Extent mono{22050, 1, 6, 10, 3};
    // The extent fields are rate, channels, recording frames, whole frames and lead-in.
    const Mp3Extent stereo{22050, 2, 6, 10, 3};
    struct Case {
        const char* what;
        Mp3Extent extent;
        PcmSound decoded;
        PcmSamples expected;
        bool noted;
    };
    // A decoded length equal to the recording's 6 frames is kept. One equal to the whole 10 loses
    // its first 3 frames and keeps the next 6. Any other length is cut or filled with zeros from
    // the start, and noted. When recording and whole are both 6, the first rule wins and nothing
    // is skipped.
    const Case cases[] = {
        {"the tag honoured: the recording alone", mono, pcm(1, {1, 2, 3, 4, 5, 6}), {1, 2, 3, 4, 5, 6}, false},
        {"no padding and no lead-in but the decoder's: taken as it is",
         {22050, 1, 6, 6, 3},
         pcm(1, {1, 2, 3, 4, 5, 6}),
         {1, 2, 3, 4, 5, 6},
         false},
        {"the tag ignored: the lead-in skipped",
         mono,
         pcm(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         {4, 5, 6, 7, 8, 9},
         false},
        {"longer for no known reason: cut at the end",
         mono,
         pcm(1, {1, 2, 3, 4, 5, 6, 7, 8}),
         {1, 2, 3, 4, 5, 6},
         true},
        {"shorter: padded with silence", mono, pcm(1, {1, 2, 3, 4}), {1, 2, 3, 4, 0, 0}, true},
        {"stereo given for a mono recording: mixed down",
         mono,
         pcm(2, {100, 300, -100, -300, 7, 9, 0, 0, 32767, 32767, -32768, -32768}),
         {200, -200, 8, 0, 32767, -32768},
         false},
        {"mono given for a stereo recording: heard on both sides",
         stereo,
         pcm(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         {4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9},
         false},
    };
    // Mixing down averages each pair, e.g. (100 + 300) / 2 = 200, so the extremes stay at 32767
    // and -32768; a mono decode for a stereo recording has its lead-in skipped and each sample
    // copied to both sides.
    for (const Case& c : cases) {
        std::string note;
        const PcmSound fitted = fitToRecording(c.decoded, c.extent, note);
        EXPECT_EQ(fitted.sampleRate, 22050) << c.what;
        EXPECT_EQ(fitted.channels, c.extent.channels) << c.what;
        EXPECT_EQ(fitted.samples, c.expected) << c.what;
        EXPECT_EQ(!note.empty(), c.noted) << c.what << ": " << note;
    }
}

// What the game's WAV reader makes of the file is the recording, sample for sample.
TEST(ServedMusicTest, TheRecordingReachesTheGameThroughItsWavReader) {
    // Empties the page storage before the files are written into it.
    testing::PageStorage storage;
    LocalStorageFiles files;
    // The samples include both extremes and values whose two bytes differ, so a swapped byte order
    // or a clipped sample would show.
    for (const PcmSound& recording : {pcm(1, {0, 1, -1, 32767, -32768, 0x1234}), pcm(2, {-2, 2, 0x7f00, -0x7f00})}) {
        std::string error;
        ASSERT_TRUE(files.writeAtomically("/tinselor/data/music.wav", wavFileBytes(recording), error)) << error;
        const LoadResult loaded = loadWavFile(files, "/tinselor/data/music.wav");
        ASSERT_TRUE(loaded.sound) << loaded.errorDescription;
        EXPECT_EQ(loaded.sound->sampleRate, recording.sampleRate);
        EXPECT_EQ(loaded.sound->channels, recording.channels);
        EXPECT_EQ(loaded.sound->samples, recording.samples);
    }
}

}  // namespace
}  // namespace tinselor::web
