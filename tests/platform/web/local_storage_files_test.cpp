/*
 * Tests the browser file store kept in page local storage, with PageStorage as the page's storage
 * in tests. Contents round-trip byte for byte, and folders exist only through the files beneath
 * them. A full or missing storage fails a write and keeps the old file. Opened files are snapshots
 * with a size limit and are read in pieces. WAV files load through the same interface used on the
 * desktop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/file_limits.h"
#include "platform/sound_files.h"
#include "platform/web/local_storage_files.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_storage.h"

namespace tinselor {
namespace {

using ::testing::HasSubstr;
using Status = FileContents::Status;

const std::string Board = "/tinselor/data/boards/easy.txt";

class LocalStorageFilesTest : public ::testing::Test {
protected:
    testing::PageStorage storage;
    web::LocalStorageFiles files;

    void write(const std::string& path, const std::string& contents) {
        std::string error;
        // A fatal assertion in a void helper returns from the helper only, so the calling test
        // runs on after reporting it.
        ASSERT_TRUE(files.writeAtomically(path, contents, error)) << error;
    }
};

TEST_F(LocalStorageFilesTest, EveryByteValueComesBackAsItWasWritten) {
    std::string bytes;
    // All 256 byte values, zero and the high bytes included, repeated for 512 bytes in all.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += bytes;
    write(Board, bytes);
    const FileContents read = files.read(Board);
    EXPECT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.text, bytes);
    // An empty file is a file.
    write("/tinselor/data/empty", "");
    EXPECT_EQ(files.read("/tinselor/data/empty").status, Status::Read);
}

TEST_F(LocalStorageFilesTest, FilesAreFoundUnderTheirPathsAndFoldersByTheFilesBeneathThem) {
    EXPECT_EQ(files.read(Board).status, Status::Missing);
    EXPECT_FALSE(files.exists(Board));
    write(Board, "1 Ann 300\n");
    EXPECT_TRUE(files.exists(Board));
    EXPECT_TRUE(files.exists("/tinselor/data/boards"));
    EXPECT_TRUE(files.exists("/tinselor/data"));
    // A folder must match whole path components, so "board" does not match the "boards" folder.
    EXPECT_FALSE(files.exists("/tinselor/data/board"));  // a prefix of a name is no folder

    const FileContents folder = files.read("/tinselor/data/boards");
    // Reading a folder is Unreadable, and writing over one fails with its path named, leaving the
    // file beneath it untouched.
    EXPECT_EQ(folder.status, Status::Unreadable);
    EXPECT_THAT(folder.error, HasSubstr("folder"));
    std::string error;
    EXPECT_FALSE(files.writeAtomically("/tinselor/data/boards", "x", error));
    EXPECT_THAT(error, HasSubstr("/tinselor/data/boards"));
    EXPECT_TRUE(files.exists(Board));
}

TEST_F(LocalStorageFilesTest, AReplacementReplacesWholeAndRemovingLeavesNothing) {
    write(Board, "a long first board with many lines\n");
    write(Board, "short\n");
    EXPECT_EQ(files.read(Board).text, "short\n");
    EXPECT_TRUE(files.remove(Board));
    EXPECT_FALSE(files.exists(Board));
    // Removing a path that is not there still reports success.
    EXPECT_TRUE(files.remove(Board));  // nothing there is no failure
}

TEST_F(LocalStorageFilesTest, AFullStorageFailsTheWriteAndKeepsTheOldFile) {
    write(Board, "1 Ann 300\n");
    // A quota of 200 characters: the 300-character write cannot fit, but the short one below can.
    testing::PageStorage::setQuotaCharacters(200);
    std::string error;
    EXPECT_FALSE(files.writeAtomically(Board, std::string(300, 'x'), error));
    EXPECT_THAT(error, HasSubstr(Board));
    EXPECT_THAT(error, HasSubstr("full"));
    EXPECT_EQ(files.read(Board).text, "1 Ann 300\n");
    // What fits still goes in.
    write(Board, "2 Bo 10\n");
    EXPECT_EQ(files.read(Board).text, "2 Bo 10\n");
}

TEST_F(LocalStorageFilesTest, AnOpenedFileReadsInPiecesAsItWasWhenOpened) {
    write(Board, "0123456789");
    // With a limit of 100, the 10-byte file opens, and the reader keeps those bytes even after the
    // file is replaced.
    OpenedFile opened = files.open(Board, 100);
    ASSERT_EQ(opened.status, Status::Read) << opened.error;
    write(Board, "replaced");
    char piece[4] = {};
    std::string error;
    ASSERT_TRUE(opened.reader->readAt(3, piece, 4, error)) << error;
    EXPECT_EQ(std::string(piece, 4), "3456");
    // Bytes 8 to 11 would run past the 10-byte snapshot, so the read fails and names the path.
    EXPECT_FALSE(opened.reader->readAt(8, piece, 4, error));
    EXPECT_THAT(error, HasSubstr(Board));

    EXPECT_EQ(files.open("/tinselor/data/none", 100).status, Status::Missing);
    // A limit of 4 is below the file's 10 bytes, so the file is Unreadable and no reader is given.
    const OpenedFile large = files.open(Board, 4);
    EXPECT_EQ(large.status, Status::Unreadable);
    EXPECT_FALSE(large.reader);
}

// The browser's WAV decoding is the desktop's, reading through the page's files.
TEST_F(LocalStorageFilesTest, AWavFileLoadsThroughThemAsOnTheDesktop) {
    // Encodes value as little-endian in the given number of bytes.
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
        return out;
    };
    // Four 16-bit samples: 0x8000 reads as -32768, 0x7fff as 32767, and 0xffff as -1.
    const std::string samples = le(0x8000, 2) + le(0x7fff, 2) + le(1, 2) + le(0xffff, 2);
    // PCM format, 2 channels, 22050 Hz, byte rate 22050 * 4, block align 4, 16 bits per sample.
    const std::string format = le(1, 2) + le(2, 2) + le(22050, 4) + le(22050 * 4, 4) + le(4, 2) + le(16, 2);
    const std::string body = "WAVEfmt " + le(16, 4) + format + "data" + le(samples.size(), 4) + samples;
    write("/tinselor/data/blip.wav", "RIFF" + le(body.size(), 4) + body);

    const LoadResult loaded = loadWavFile(files, "/tinselor/data/blip.wav");
    ASSERT_TRUE(loaded.sound) << loaded.errorDescription;
    EXPECT_EQ(loaded.sound->sampleRate, 22050);
    EXPECT_EQ(loaded.sound->channels, 2);
    EXPECT_EQ(loaded.sound->samples, (PcmSamples{-32768, 32767, 1, -1}));

    // The full file is 12 + 24 + 8 + 8 = 52 bytes, so cutting it at 50 leaves only 6 of the 8
    // sample bytes.
    write("/tinselor/data/cut.wav", ("RIFF" + le(body.size(), 4) + body).substr(0, 50));
    const LoadResult cut = loadWavFile(files, "/tinselor/data/cut.wav");
    EXPECT_FALSE(cut.sound);
    EXPECT_THAT(cut.errorDescription, HasSubstr("truncated"));
    EXPECT_EQ(loadWavFile(files, "/tinselor/data/none.wav").errorNumber, 53);
}

TEST_F(LocalStorageFilesTest, AFileLargerThanAnyOfTheGamesIsUnreadable) {
    // One byte above the largest file the game allows.
    write(Board, std::string(kLargestGameFile + 1, 'x'));
    const FileContents read = files.read(Board);
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_THAT(read.error, HasSubstr(kLargerThanAnyGameFile));
}

TEST_F(LocalStorageFilesTest, WithoutStorageNothingIsReadOrWrittenAndTheReasonIsGiven) {
    // With storage off, a read is Unreadable and says why, and a write fails with the path named.
    testing::PageStorage::turnOff();
    const FileContents read = files.read(Board);
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_THAT(read.error, HasSubstr("storage"));
    std::string error;
    EXPECT_FALSE(files.writeAtomically(Board, "x", error));
    EXPECT_THAT(error, HasSubstr(Board));
}

}  // namespace
}  // namespace tinselor
