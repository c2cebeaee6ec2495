#pragma once
#include <cstdint>
#include <string>

// The calls into the page, written in page_calls.js. Strings handed to an asynchronous call are
// copies the page frees (pageString); buffers the page returns were malloc'ed there and are
// freed here.
extern "C" {
char* tinselor_storage_get(const char* key, int32_t* length);  // length -1: missing, -2: no storage
int tinselor_storage_set(const char* key, const char* bytes, int32_t length);
int tinselor_storage_remove(const char* key);
int tinselor_storage_has_prefix(const char* prefix);
char* tinselor_page_origin();
void tinselor_http_start(int32_t id, char* url);
void tinselor_http_abandon(int32_t id);
void tinselor_speak(char* text, int interrupt, int browserVoice, double volume, double rate);
void tinselor_silence();
void tinselor_show_window(char* title, char* labels);
void tinselor_console_warn(char* text);
void tinselor_loading_begin(char* url);
void tinselor_loading_end();
int tinselor_audio_connect(void* ring, int32_t frames, int32_t rate);
char* tinselor_fetch_sound(const char* url, int32_t* length);  // length < 0: none; -status for HTTP
void tinselor_decode_music(int32_t id, char* bytes, int32_t length, int32_t rate);
void tinselor_music_loaded(char* url, int32_t frames, int32_t rate, int32_t channels);
void tinselor_voice_render(int32_t id, char* text, int32_t wordsPerMinute, int32_t rate);
}

namespace tinselor::web {

// A copy of `text` for an asynchronous page call, which frees it once read.
char* pageString(const std::string& text);

// The page's answer as a string, freeing what the page allocated.
std::string takePageBytes(char* bytes, int32_t length);

}  // namespace tinselor::web
