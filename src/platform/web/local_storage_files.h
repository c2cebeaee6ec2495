#pragma once
#include <string>

#include "platform/files.h"

namespace tinselor::web {

// The game's files in the page's localStorage, one key per file ("tinselor:" and the path), the
// bytes one per character. setItem replaces a value in one step, so a file is always the old one
// or the new one; a full storage fails the write and keeps the old value. Folders are implied by
// the files under them. The sound folder is the one served beside the page (served_sounds.h).
class LocalStorageFiles : public Files {
public:
    static constexpr const char* kKeyPrefix = "tinselor:";

    FileContents read(const std::string& path) const override;
    OpenedFile open(const std::string& path, uint64_t largest) const override;
    bool writeAtomically(const std::string& path, const std::string& contents, std::string& error) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) const override;
};

}  // namespace tinselor::web
