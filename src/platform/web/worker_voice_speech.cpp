#include "platform/web/worker_voice_speech.h"

#include <emscripten/emscripten.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "platform/mixer/mixer.h"
#include "platform/web/page_calls.h"

namespace tinselor::web {
namespace {

// The first text also waits for the worker and its voice data to download (some 600 KB
// compressed); later ones only for the rendering, a few tenths of a second for a long sentence.
constexpr auto kLongestFirstText = std::chrono::seconds(30);
constexpr auto kLongestText = std::chrono::seconds(10);

// The samples of a text, or none when the worker could not be started or could not render it.
using Answer = std::optional<std::vector<int16_t>>;

// Answers by the number the page knows each text by; an entry is there while the game waits.
struct Rendering {
    std::mutex lock;
    std::condition_variable answered;
    std::map<int32_t, std::optional<Answer>> texts;
    int32_t lastId = 0;
};

Rendering& rendering() {
    static Rendering instance;
    return instance;
}

}  // namespace

bool WorkerVoiceSpeech::render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) {
    Rendering& wait = rendering();
    std::unique_lock hold(wait.lock);
    const int32_t id = ++wait.lastId;
    wait.texts[id];
    tinselor_voice_render(id, pageString(text), wordsPerMinute, Mixer::kOutputRate);
    const auto longest = started_ ? kLongestText : kLongestFirstText;
    started_ = true;
    wait.answered.wait_for(hold, longest, [&] { return wait.texts[id].has_value(); });
    std::optional<Answer> answer = std::move(wait.texts[id]);
    wait.texts.erase(id);
    if (!answer || !*answer) {
        givenUp_ = true;
        return false;
    }
    samples = std::move(**answer);
    return true;
}

}  // namespace tinselor::web

// The page's answer for a text: its samples at the mixer's rate (a buffer the page allocated), or
// none (`frames` < 0) when the worker could not render it or could not be started.
extern "C" EMSCRIPTEN_KEEPALIVE void tinselor_web_voice_done(int32_t id, int16_t* samples, int32_t frames) {
    using namespace tinselor::web;
    Rendering& wait = rendering();
    {
        std::lock_guard hold(wait.lock);
        // A text the game stopped waiting for is dropped here.
        const auto text = wait.texts.find(id);
        if (text != wait.texts.end()) {
            text->second = frames < 0 ? Answer() : Answer(std::in_place, samples, samples + frames);
        }
    }
    std::free(samples);
    wait.answered.notify_all();
}
