/*
 * Creates a uniquely named folder under the system temporary directory on construction and deletes
 * it, with everything inside, on destruction.
 */
#include "support/temp_dir.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace tinselor::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tinselor-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy of
    // the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder under " + pattern);
    path_ = name.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tinselor::testing
