#pragma once
#include <emscripten/emscripten.h>

namespace tinselor::testing {

// The stand-in for the page's localStorage (local_storage_standin.js), emptied for each test.
struct PageStorage {
    PageStorage() {
        MAIN_THREAD_EM_ASM({
            tinselorStorage.items.clear();
            tinselorStorage.quotaCharacters = Infinity;
            tinselorStorage.off = false;
        });
    }
    static void setQuotaCharacters(int characters) {
        MAIN_THREAD_EM_ASM({ tinselorStorage.quotaCharacters = $0; }, characters);
    }
    static void turnOff() {
        MAIN_THREAD_EM_ASM({ tinselorStorage.off = true; });
    }
};

}  // namespace tinselor::testing
