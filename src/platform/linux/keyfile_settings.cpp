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

// Windows editors often begin a UTF-8 file with one; GLib takes it for part of the first line.
std::string withoutByteOrderMark(std::string text) {
    static constexpr std::string_view Mark = "\xEF\xBB\xBF";
    if (std::string_view(text).substr(0, Mark.size()) == Mark) text.erase(0, Mark.size());
    return text;
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool looksLikeGroupLine(std::string_view line) { return trimmed(line).substr(0, 1) == "["; }

// A group line as it was meant: without the blanks around it, and closed.
std::string closedGroupLine(std::string_view line) {
    std::string closed(trimmed(line));
    if (closed.back() != ']') closed += ']';
    return closed;
}

// Blanks and case do not make another group of a name a player typed.
std::string lookalikeForm(std::string_view name) {
    std::string form;
    for (char c : name) {
        if (c != ' ' && c != '\t') form += g_ascii_tolower(c);
    }
    return form;
}

// The lines GLib accepts, in their order; GLib itself is the judge. Each line is judged on its own,
// a key under the group line kept last, so the repair takes time in proportion to the file. A
// group line that lost its "]" is mended; the keys under a group line that cannot be, are left
// out, or they would land in the group before it.
std::string readableLines(std::string_view text) {
    GKeyFile* trial = g_key_file_new();
    std::string kept;
    std::string group;  // the group line the next keys belong to; empty before the first
    bool inRejectedGroup = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (looksLikeGroupLine(line)) {
            std::string mended = closedGroupLine(line);
            inRejectedGroup = !loadText(trial, mended + '\n');
            if (!inRejectedGroup) {
                group = std::move(mended);
                kept += group + '\n';
            }
            continue;
        }
        if (inRejectedGroup) continue;
        if (loadText(trial, group + '\n' + std::string(line) + '\n')) {
            kept.append(line);
            kept += '\n';
        }
    }
    g_key_file_free(trial);
    return kept;
}

// A value that is not UTF-8 was typed in Latin-1 (GLib will not give it at all): every byte of
// it is a character there.
void readLatin1Values(GKeyFile* file) {
    gchar** groups = g_key_file_get_groups(file, nullptr);
    for (gchar** group = groups; *group; ++group) {
        gchar** keys = g_key_file_get_keys(file, *group, nullptr, nullptr);
        for (gchar** key = keys; keys && *key; ++key) {
            gchar* raw = g_key_file_get_value(file, *group, *key, nullptr);
            if (raw && !g_utf8_validate(raw, -1, nullptr)) {
                gchar* utf8 = g_convert(raw, -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
                if (utf8) g_key_file_set_value(file, *group, *key, utf8);
                g_free(utf8);
            }
            g_free(raw);
        }
        g_strfreev(keys);
    }
    g_strfreev(groups);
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

KeyFileSettings::KeyFileSettings(std::string path, DiskCalls& calls)
    : path_(std::move(path)), file_(g_key_file_new()), writer_(path_, calls) {
    load();
}

KeyFileSettings::~KeyFileSettings() { g_key_file_free(file_); }

void KeyFileSettings::load() {
    const FileContents stored = disk.read(path_);
    if (stored.status == FileContents::Status::Missing) return;
    if (stored.status == FileContents::Status::Unreadable) {
        std::fprintf(stderr, "tinselor: settings file unreadable, using defaults and leaving it alone: %s\n",
                     stored.error.c_str());
        loaded_ = SettingsLoad::Unsavable;
        return;
    }
    const std::string text = withoutByteOrderMark(stored.text);
    if (loadText(file_, text)) {
        readLatin1Values(file_);
        return;
    }

    loaded_ = SettingsLoad::Damaged;
    loadText(file_, readableLines(text));
    readLatin1Values(file_);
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
    loaded_ = SettingsLoad::Unsavable;
}

void KeyFileSettings::adoptLookalikeGroups(const std::string& group) {
    const std::string form = lookalikeForm(group);
    gchar** groups = g_key_file_get_groups(file_, nullptr);
    for (gchar** other = groups; *other; ++other) {
        if (group == *other || lookalikeForm(*other) != form) continue;
        gchar** keys = g_key_file_get_keys(file_, *other, nullptr, nullptr);
        for (gchar** key = keys; keys && *key; ++key) {
            if (g_key_file_has_key(file_, group.c_str(), *key, nullptr)) continue;
            gchar* raw = g_key_file_get_value(file_, *other, *key, nullptr);
            if (raw) g_key_file_set_value(file_, group.c_str(), *key, raw);
            g_free(raw);
        }
        g_strfreev(keys);
        g_key_file_remove_group(file_, *other, nullptr);
    }
    g_strfreev(groups);
}

std::string KeyFileSettings::read(const std::string& application, const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    const std::string group = groupName(application, section);
    if (!storableGroup(group) || !storableKey(key)) return fallback;
    adoptLookalikeGroups(group);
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
    adoptLookalikeGroups(group);
    g_key_file_set_string(file_, group.c_str(), key.c_str(), value.c_str());
    save();
}

void KeyFileSettings::save() {
    if (loaded_ == SettingsLoad::Unsavable) {
        std::fprintf(stderr, "tinselor: settings not saved: %s could not be read, and is kept as it is\n",
                     path_.c_str());
        return;
    }
    gsize length = 0;
    gchar* data = g_key_file_to_data(file_, &length, nullptr);
    std::string text(data, length);
    g_free(data);
    writer_.save(std::move(text));
}

}  // namespace tinselor
