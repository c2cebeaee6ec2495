/*
 * Maps the game's file operations onto page storage under keys made of the prefix and the path,
 * while sound paths go to the served sounds instead. read tells apart a stored value, a missing
 * key, a folder (keys under the path plus "/") and a page with no storage (length -2). open wraps
 * read's text in a BytesReader after checking its size, and writeAtomically refuses any path that
 * already has keys below it.
 */
#include "platform/web/local_storage_files.h"

#include "platform/bytes_reader.h"
#include "platform/file_limits.h"
#include "platform/web/page_calls.h"
#include "platform/web/served_sounds.h"

namespace tinselor::web {
namespace {

std::string keyOf(const std::string& path) { return LocalStorageFiles::kKeyPrefix + path; }

}  // namespace

FileContents LocalStorageFiles::read(const std::string& path) const {
    int32_t length = 0;
    char* bytes = tinselor_storage_get(keyOf(path).c_str(), &length);
    // -2 means the browser keeps no storage; any other negative length means there is no such key.
    if (length == -2) return FileContents::unreadable("Cannot read " + path + ": the browser keeps no storage for this page");
    if (length < 0) {
        // A missing key that still has keys under "path/" is a folder.
        if (exists(path)) return FileContents::unreadable("Cannot read " + path + ": it is a folder");
        return {};
    }
    std::string text = takePageBytes(bytes, length);
    // The whole value is copied before this limit is checked.
    if (text.size() > kLargestGameFile) return FileContents::unreadable("Cannot read " + path + ": " + kLargerThanAnyGameFile);
    FileContents result;
    result.status = FileContents::Status::Read;
    result.text = std::move(text);
    return result;
}

OpenedFile LocalStorageFiles::open(const std::string& path, uint64_t largest) const {
    // Any path with a served URL goes to the server, never to storage.
    if (!servedSoundUrl(path).empty()) return openServedSound(path, largest);
    const FileContents contents = read(path);
    OpenedFile opened;
    opened.status = contents.status;
    opened.error = contents.error;
    if (contents.status != FileContents::Status::Read) return opened;
    // The caller's own limit, which may be below the kLargestGameFile that read applies.
    if (contents.text.size() > largest) return OpenedFile::unreadable("Cannot read " + path + ": " + largerThan(largest));
    opened.reader = std::make_unique<BytesReader>(contents.text, path);
    return opened;
}

bool LocalStorageFiles::writeAtomically(const std::string& path, const std::string& contents, std::string& error) {
    if (tinselor_storage_has_prefix((keyOf(path) + "/").c_str())) {
        error = "Cannot replace " + path + ": it is a folder";
        return false;
    }
    if (!tinselor_storage_set(keyOf(path).c_str(), contents.data(), static_cast<int32_t>(contents.size()))) {
        error = "Cannot write " + path + ": the browser's storage for this page is full or turned off";
        return false;
    }
    return true;
}

bool LocalStorageFiles::remove(const std::string& path) { return tinselor_storage_remove(keyOf(path).c_str()) != 0; }

bool LocalStorageFiles::exists(const std::string& path) const {
    int32_t length = 0;
    char* bytes = tinselor_storage_get(keyOf(path).c_str(), &length);
    // Only the length matters here; the bytes are passed to takePageBytes and dropped.
    takePageBytes(bytes, length);
    // Either the key itself or any key under "path/" counts as existing.
    return length >= 0 || tinselor_storage_has_prefix((keyOf(path) + "/").c_str());
}

}  // namespace tinselor::web
