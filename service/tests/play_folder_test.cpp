/*
 * Tests PlayFolder, which turns a URL path into an open file inside one folder. The fixture builds
 * a small web folder beside a file outside it, with links that lead out of the folder and one that
 * stays inside. served() opens a path through a fresh PlayFolder, reads the reported size from the
 * returned descriptor and closes it. The tests check what is served, what is refused, the content
 * type chosen from the name, and that the tag changes when a file is rewritten.
 */
#include "play_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace scores {
namespace {

namespace fs = std::filesystem;

// A small browser build beside a secret it must never hand out.
class PlayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_.file("web/sounds"));
        write("web/index.html", "<!doctype html>");
        write("web/tinselor.wasm", "wasm");
        write("web/sounds/whip one.wav", "RIFF");
        write("web/a+b.js", "1");
        write("web/.hidden", "no");
        write("secret.txt", "the host's secret");
        // Two links lead out of the folder, one to a file and one to the folder's parent; the
        // third stays inside.
        fs::create_symlink(folder_.file("secret.txt"), folder_.file("web/leak.txt"));
        fs::create_symlink(folder_.path(), folder_.file("web/up"));
        fs::create_symlink(folder_.file("web/index.html"), folder_.file("web/start.html"));
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(folder_.file(name)) << text; }

    std::optional<std::string> served(std::string_view path) const {
        auto file = PlayFolder(folder_.file("web").string()).open(path);
        if (!file) return std::nullopt;
        std::string text(file->size, '\0');
        // One read is enough for files this small; a failed read gives an empty string instead of
        // a resize to a negative size.
        const ssize_t got = ::read(file->fd, text.data(), text.size());
        ::close(file->fd);
        text.resize(got < 0 ? 0 : static_cast<size_t>(got));
        return text;
    }

    tinselor::testing::TempDir folder_;
};

TEST_F(PlayFolderTest, ServesTheFilesOfTheFolder) {
    EXPECT_EQ(served("/index.html"), "<!doctype html>");
    EXPECT_EQ(served("/"), "<!doctype html>");
    // %20 decodes to the space in the file name, while the plus below stays a plus instead of
    // becoming a space.
    EXPECT_EQ(served("/sounds/whip%20one.wav"), "RIFF");
    EXPECT_EQ(served("/a+b.js"), "1");
    // A link that stays inside the folder is followed.
    EXPECT_EQ(served("/start.html"), "<!doctype html>");
}

TEST_F(PlayFolderTest, NothingOutsideTheFolderIsReachable) {
    // Refused: parent steps in plain and encoded form, encoded slashes, links out of the folder, a
    // dot file, a dot segment, an encoded NUL, a missing file, a directory with or without a
    // slash, a path without a leading slash, a bad escape and the empty path.
    const char* refused[] = {
        "/../secret.txt",       "/%2e%2e/secret.txt", "/%2E%2E/secret.txt", "/sounds/../../secret.txt",
        "/sounds/%2e%2e/%2e%2e/secret.txt", "/..%2fsecret.txt", "/%2e%2e%2fsecret.txt", "/leak.txt",
        "/up/secret.txt",       "/.hidden",           "/./index.html",      "/index.html%00.png",
        "/missing.js",          "/sounds",            "/sounds/",           "index.html",
        "/%zz",                 "",
    };
    for (const char* path : refused) EXPECT_FALSE(served(path)) << path;
    // An empty folder name and a folder that does not exist refuse every path.
    EXPECT_FALSE(PlayFolder("").open("/index.html"));
    EXPECT_FALSE(PlayFolder(folder_.file("none").string()).open("/index.html"));
}

TEST_F(PlayFolderTest, ContentTypesAndATagThatFollowsTheFile) {
    const std::pair<const char*, const char*> types[] = {
        {"index.html", "text/html; charset=utf-8"}, {"game.js", "text/javascript; charset=utf-8"},
        {"game.wasm", "application/wasm"},          {"whip.wav", "audio/wav"},
        {"intro.mp3", "audio/mpeg"},                {"theme.ogg", "audio/ogg"},
        {"voice.opus", "audio/ogg"},                {"manifest.json", "application/json"},
        {"page.css", "text/css; charset=utf-8"},    {"blob", "application/octet-stream"},
        {".wasm", "application/octet-stream"},
    };
    // The type follows the extension alone; a name made only of a dot and an extension gets the
    // fallback type.
    for (const auto& [name, type] : types) EXPECT_EQ(PlayFolder::contentTypeOf(name), type) << name;

    const PlayFolder play(folder_.file("web").string());
    auto before = play.open("/tinselor.wasm");
    ASSERT_TRUE(before);
    ::close(before->fd);
    EXPECT_EQ(before->contentType, "application/wasm");
    EXPECT_FALSE(before->lastModified.empty());
    // The rewritten file has a different length, and the tag taken afterwards must differ from the
    // one taken before.
    write("web/tinselor.wasm", "wasm, rebuilt");
    auto after = play.open("/tinselor.wasm");
    ASSERT_TRUE(after);
    ::close(after->fd);
    EXPECT_NE(before->etag, after->etag);
}

}  // namespace
}  // namespace scores
