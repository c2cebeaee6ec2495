#include "platform/web/web_platform.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/game_settings.h"
#include "platform/web/page_records.h"
#include "platform/web/page_storage.h"

namespace tinselor {
namespace {

using testing::lastSpoken;
using testing::textsIn;

// The text voice kept from a last visit speaks the first text of this one: the embedded voice (the
// voice worker, stood in for by voice_worker_standin.js) or the screen reader's (the live region
// alone).
TEST(WebPlatformTest, TheTextVoiceChosenOnALastVisitSpeaksFromTheStart) {
    struct Case {
        const char* stored;  // nullptr: never chosen
        bool embedded;
    };
    for (const Case& visit : {Case{nullptr, true}, Case{"espeak", true}, Case{"speechd", false}}) {
        SCOPED_TRACE(visit.stored ? visit.stored : "never chosen");
        testing::PageStorage storage;
        MAIN_THREAD_EM_ASM({
            delete Module.tinselorVoice;
            delete Module.embeddedVoiceTexts;
            delete Module.browserVoiceTexts;
        });
        if (visit.stored) {
            web::LocalStorageSettings lastVisit({});
            GameSettings(lastVisit).write(Setting::TextVoice, visit.stored);
        }
        web::WebPlatform page;
        page.platform().speech.speak("Welcome back", true);
        EXPECT_EQ(textsIn("embeddedVoiceTexts"), visit.embedded ? 1 : 0);
        EXPECT_EQ(lastSpoken(), "Welcome back");
        EXPECT_EQ(textsIn("browserVoiceTexts"), 0);
    }
}

}  // namespace
}  // namespace tinselor
