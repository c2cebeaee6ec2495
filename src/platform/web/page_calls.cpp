/*
 * Hands strings to the page as malloc'ed copies with their terminating NUL, and takes the page's
 * malloc'ed buffers back as strings, freeing them.
 */
#include "platform/web/page_calls.h"

#include <cstdlib>
#include <cstring>

namespace tinselor::web {

char* pageString(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string takePageBytes(char* bytes, int32_t length) {
    // A null buffer or a length of zero or less gives an empty string, and the buffer is freed in
    // every case.
    std::string text = bytes && length > 0 ? std::string(bytes, static_cast<size_t>(length)) : std::string();
    std::free(bytes);
    return text;
}

}  // namespace tinselor::web
