#include "platform/linux/keyfile_settings.h"

#include <glib.h>

#include <cstdio>
#include <string_view>

#include "platform/linux/disk_files.h"

namespace tinselor {
namespace {

// This store is itself part of the platform, so it keeps its file on the disk directly.
DiskFiles disk;

bool hasControlCharacter(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

std::string groupName(const std::string& application, const std::string& section) {
    return application + "/" + section;
}

// GKeyFile refuses, with a critical warning, names it could not read back.
bool storableGroup(const std::string& group) {
    return g_utf8_validate(group.c_str(), -1, nullptr) && !hasControlCharacter(group) &&
           group.find_first_of("[]") == std::string::npos;
}

bool storableKey(const std::string& key) {
    return !key.empty() && g_utf8_validate(key.c_str(), -1, nullptr) && !hasControlCharacter(key) &&
           key.find_first_of("=[]") == std::string::npos && key.front() != ' ' && key.back() != ' ';
}

bool loadText(GKeyFile* file, const std::string& text) {
    return g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
}

bool looksLikeGroupLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '[';
}

// The lines GLib accepts, in their order; GLib itself is the judge, one line at a time. The keys
// under a group line it rejects are left out too, or they would land in the group before it.
std::string readableLines(std::string_view text) {
    GKeyFile* trial = g_key_file_new();
    std::string kept;
    bool inRejectedGroup = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const bool groupLine = looksLikeGroupLine(line);
        if (inRejectedGroup && !groupLine) continue;
        std::string candidate = kept;
        candidate.append(line);
        candidate += '\n';
        const bool accepted = loadText(trial, candidate);
        if (accepted) kept = std::move(candidate);
        if (groupLine) inRejectedGroup = !accepted;
    }
    g_key_file_free(trial);
    return kept;
}

// The first of name.damaged, name.damaged.2, ... that is free or already holds these bytes.
bool keepAside(const std::string& path, const std::string& bytes, std::string& where, std::string& error) {
    for (int n = 1; n < 100; ++n) {
        where = path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        const FileContents existing = disk.read(where);
        if (existing.status == FileContents::Status::Read && existing.text == bytes) return true;
        if (existing.status == FileContents::Status::Missing) return disk.writeAtomically(where, bytes, error);
    }
    error = "every name for a damaged copy is taken";
    return false;
}

}  // namespace

KeyFileSettings::KeyFileSettings(std::string path) : path_(std::move(path)), file_(g_key_file_new()) { load(); }

KeyFileSettings::~KeyFileSettings() { g_key_file_free(file_); }

void KeyFileSettings::load() {
    const FileContents stored = disk.read(path_);
    if (stored.status == FileContents::Status::Missing) return;
    if (stored.status == FileContents::Status::Unreadable) {
        std::fprintf(stderr, "tinselor: settings file unreadable, using defaults and leaving it alone: %s\n",
                     stored.error.c_str());
        damaged_ = true;
        writable_ = false;
        return;
    }
    if (loadText(file_, stored.text)) return;

    damaged_ = true;
    loadText(file_, readableLines(stored.text));
    std::string aside;
    std::string error;
    if (keepAside(path_, stored.text, aside, error)) {
        std::fprintf(
            stderr,
            "tinselor: settings file %s has lines that cannot be read; the rest is used and the file is kept as %s\n",
            path_.c_str(), aside.c_str());
        return;
    }
    std::fprintf(stderr,
                 "tinselor: settings file %s has lines that cannot be read, and it cannot be kept aside (%s), so it is "
                 "left alone\n",
                 path_.c_str(), error.c_str());
    writable_ = false;
}

std::string KeyFileSettings::read(const std::string& application, const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    const std::string group = groupName(application, section);
    if (!storableGroup(group) || !storableKey(key)) return fallback;
    gchar* value = g_key_file_get_string(file_, group.c_str(), key.c_str(), nullptr);
    if (!value) return fallback;
    std::string result(value);
    g_free(value);
    return result;
}

void KeyFileSettings::write(const std::string& application, const std::string& section, const std::string& key,
                            const std::string& value) {
    const std::string group = groupName(application, section);
    if (!storableGroup(group) || !storableKey(key) || !g_utf8_validate(value.c_str(), -1, nullptr)) {
        std::fprintf(stderr, "tinselor: setting [%s] %s not saved: its name or value cannot be stored\n", group.c_str(),
                     key.c_str());
        return;
    }
    g_key_file_set_string(file_, group.c_str(), key.c_str(), value.c_str());
    save();
}

void KeyFileSettings::save() {
    if (!writable_) {
        std::fprintf(stderr, "tinselor: settings not saved: %s could not be read, and is kept as it is\n",
                     path_.c_str());
        return;
    }
    gsize length = 0;
    gchar* data = g_key_file_to_data(file_, &length, nullptr);
    const std::string text(data, length);
    g_free(data);
    std::string error;
    if (!disk.writeAtomically(path_, text, error))
        std::fprintf(stderr, "tinselor: settings not saved: %s\n", error.c_str());
}

}  // namespace tinselor
