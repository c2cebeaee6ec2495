#pragma once
#include <string>

namespace tinselor {

// Replaces the file at `path` with `contents` so that a crash or a full disk at any moment
// leaves either the old file or the new one, never a mix. The new text goes to `path` + ".tmp"
// in the same folder, is flushed to the disk, and only then renamed over the old file. Missing
// folders are created.
// On failure the old file is untouched, the temporary file is removed, and `error` says why.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error);

}  // namespace tinselor
