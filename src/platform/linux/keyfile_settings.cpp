#include "platform/linux/keyfile_settings.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>

namespace tinselor {
namespace {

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

}  // namespace

KeyFileSettings::KeyFileSettings(std::string path) : path_(std::move(path)), file_(g_key_file_new()) {
    GError* error = nullptr;
    if (g_key_file_load_from_file(file_, path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error)) return;
    if (!g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT)) {
        std::fprintf(stderr, "tinselor: settings file %s unreadable, using defaults: %s\n", path_.c_str(),
                     error->message);
    }
    g_error_free(error);
    // A half-read file must not mix into the defaults.
    g_key_file_free(file_);
    file_ = g_key_file_new();
}

KeyFileSettings::~KeyFileSettings() {
    g_key_file_free(file_);
}

std::string KeyFileSettings::read(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& fallback) {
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
        std::fprintf(stderr, "tinselor: setting [%s] %s not saved: its name or value cannot be stored\n",
                     group.c_str(), key.c_str());
        return;
    }
    g_key_file_set_string(file_, group.c_str(), key.c_str(), value.c_str());
    save();
}

void KeyFileSettings::save() {
    gsize length = 0;
    gchar* data = g_key_file_to_data(file_, &length, nullptr);
    gchar* folder = g_path_get_dirname(path_.c_str());
    GError* error = nullptr;
    if (g_mkdir_with_parents(folder, 0700) != 0) {
        std::fprintf(stderr, "tinselor: settings not saved, cannot create %s: %s\n", folder, g_strerror(errno));
    } else if (!g_file_set_contents_full(path_.c_str(), data, static_cast<gssize>(length),
                                         static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                                            G_FILE_SET_CONTENTS_DURABLE),
                                         0600, &error)) {
        std::fprintf(stderr, "tinselor: settings not saved: %s\n", error->message);
        g_error_free(error);
    }
    g_free(folder);
    g_free(data);
}

}  // namespace tinselor
