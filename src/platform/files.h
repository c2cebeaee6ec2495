#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace tinselor {

struct FileContents {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;   // the whole file, bytes as they are
    std::string error;  // why it could not be read

    static FileContents unreadable(std::string why) { return {Status::Unreadable, {}, std::move(why)}; }
};

// A file opened to be read in pieces where asked: the sound folder's recordings and songs, whose
// headers are checked before the rest is read, and which a song's decoder reads as it plays. It
// reads the file as it was opened, whatever is saved in its place meanwhile. It is used by one
// thread at a time, which need not be the thread that opened it.
class FileReader {
public:
    virtual ~FileReader() = default;
    virtual uint64_t size() const = 0;
    // Exactly `count` bytes from `offset`, or false with `error` saying why; asking for bytes past
    // the end is an error too.
    virtual bool readAt(uint64_t offset, void* out, size_t count, std::string& error) = 0;
};

struct OpenedFile {
    FileContents::Status status = FileContents::Status::Missing;  // Read: `reader` is open
    std::unique_ptr<FileReader> reader;
    std::string error;  // why it could not be opened

    static OpenedFile unreadable(std::string why) { return {FileContents::Status::Unreadable, nullptr, std::move(why)}; }
};

// The files the game reads: its own small files (the score table, the cached boards, the score
// waiting to be posted, the secrets), each read whole and replaced whole, and the sound folder,
// whose files are opened and read in pieces.
class Files {
public:
    virtual ~Files() = default;

    // Missing is no error: most files do not exist until the game first keeps something.
    virtual FileContents read(const std::string& path) const = 0;
    // Only a regular file of at most `largest` bytes opens: anything else is Unreadable before a
    // byte of it is read, so a FIFO cannot hold the game and a huge file cannot take its memory.
    virtual OpenedFile open(const std::string& path, uint64_t largest) const = 0;
    // Replaces the file so that a crash or a full disk at any moment leaves either the old file
    // or the new one, never a mix, also when two programs replace it at once. Missing folders are
    // made. On failure the old file is untouched, nothing is left beside it, and `error` says why.
    virtual bool writeAtomically(const std::string& path, const std::string& contents, std::string& error) = 0;
    // True when nothing is left at `path`, also when nothing was there.
    virtual bool remove(const std::string& path) = 0;
    // A folder exists as well as a file.
    virtual bool exists(const std::string& path) const = 0;
};

}  // namespace tinselor
