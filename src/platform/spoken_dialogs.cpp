/*
 * Implements spoken modal dialogs by installing a temporary InputSink on the event pump and
 * pumping events until a key answers or the window is closed. ModalInput puts itself in as the
 * pump's sink in its constructor and puts back whatever setInputSink returned in its destructor.
 * EnterToClose and TextEntry add the keys that answer. messageBox and inputBox queue their speech
 * before calling runUntilAnswered, so the text is heard while the pump waits. TextEntry echoes
 * each accepted character, naming punctuation through spokenName, and yields an empty string on
 * Escape or close.
 */
#include "platform/spoken_dialogs.h"

#include <cstdio>
#include <map>

#include "platform/keys.h"

namespace tinselor {
namespace {

// Takes the keyboard for as long as a dialog is open and gives it back however the dialog ends,
// an exception included. A close request is passed on only once the game has its keyboard again.
class ModalInput : public InputSink {
public:
    // The sink returned here is the one restored later, so dialogs opened inside one another hand
    // the keyboard back in reverse order.
    explicit ModalInput(EventPump& pump) : pump_(pump), previous_(pump.setInputSink(this)) {}
    ~ModalInput() override { pump_.setInputSink(previous_); }
    ModalInput(const ModalInput&) = delete;
    ModalInput& operator=(const ModalInput&) = delete;

    // False when the window was closed instead.
    bool runUntilAnswered() {
        while (!answered_ && !closeRequested_) pump_.wait();
        if (!closeRequested_) return true;
        // The previous sink is restored before the close is forwarded, so the game handles it with
        // its own keyboard back; the destructor then sets the same sink again.
        pump_.setInputSink(previous_);
        if (previous_) previous_->onCloseRequested();
        return false;
    }

    void onKeyUp(int16_t, int16_t) override {}
    void onCloseRequested() override { closeRequested_ = true; }
    // The game keeps track of its window even while a dialog has the keys.
    void onFocusChanged(bool focused) override {
        if (previous_) previous_->onFocusChanged(focused);
    }

protected:
    void answer() { answered_ = true; }

private:
    EventPump& pump_;
    InputSink* previous_;
    bool answered_ = false;
    bool closeRequested_ = false;
};

class EnterToClose : public ModalInput {
public:
    using ModalInput::ModalInput;
    // Only Return answers; every other key code is ignored here.
    void onKeyDown(int16_t code, int16_t) override {
        if (code == vk::Return) answer();
    }
};

// Byte count of a UTF-8 sequence from its lead byte: 0xE2 gives 3, 0xC3 gives 2. Continuation or
// stray bytes (0x80–0xBF) count as 1, so a malformed string still moves forward.
size_t codePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// What the player hears for one typed character. A speech engine reads most punctuation as
// nothing at all, so those get their names.
std::string spokenName(const std::string& character) {
    static const std::map<std::string, std::string> names = {
        {" ", "space"},         {".", "dot"},        {",", "comma"},      {"-", "dash"},
        {"_", "underscore"},    {"'", "apostrophe"}, {"\"", "quote"},     {"!", "exclamation mark"},
        {"?", "question mark"}, {":", "colon"},      {";", "semicolon"},  {"@", "at"},
        {"#", "hash"},          {"&", "ampersand"},  {"(", "left paren"}, {")", "right paren"},
        {"/", "slash"},         {"\\", "backslash"}, {"+", "plus"},       {"*", "star"},
        {"=", "equals"},        {"$", "dollar"},     {"%", "percent"},    {"~", "tilde"},
    };
    // Anything not in the table, letters and multi-byte characters included, is spoken as itself.
    const auto found = names.find(character);
    return found != names.end() ? found->second : character;
}

class TextEntry : public ModalInput {
public:
    TextEntry(EventPump& pump, Speech& speech, const std::function<void()>& eraseCue, std::string prompt)
        : ModalInput(pump), speech_(speech), eraseCue_(eraseCue), prompt_(std::move(prompt)) {}

    std::string text() const { return cancelled_ ? std::string() : text_; }

    void onTextInput(const std::string& utf8) override {
        std::string spoken;
        // Splits the input into code points and builds one spoken string: typing "a." is heard as
        // "a dot". A sequence cut short at the end gives substr only the bytes that remain.
        for (size_t at = 0; at < utf8.size();) {
            const size_t length = codePointLength(static_cast<unsigned char>(utf8[at]));
            const std::string character = utf8.substr(at, length);
            at += length;
            // Control characters below 0x20 and DEL are neither stored nor spoken.
            if (static_cast<unsigned char>(character[0]) < 0x20 || character == "\x7f") continue;
            text_ += character;
            spoken += (spoken.empty() ? "" : " ") + spokenName(character);
        }
        // Spoken with interrupt set, so each new echo cuts off the previous one instead of queuing
        // behind it.
        if (!spoken.empty()) speech_.speak(spoken, true);
    }

    void onKeyDown(int16_t code, int16_t) override {
        if (code == vk::Back) {
            eraseLast();
        } else if (code == vk::Return) {
            answer();
        } else if (code == vk::Escape) {
            // Escape still answers, so runUntilAnswered returns true; cancelled_ is what makes
            // text() empty.
            cancelled_ = true;
            answer();
        } else if (code == vk::F1) {
            speech_.speak(prompt_ + " " + KeysHelp, true);
        }
    }

private:
    void eraseLast() {
        if (text_.empty()) {
            speech_.speak("empty", true);
            return;
        }
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole character
        // goes: for "aé" (61 C3 A9) start moves from 2 to 1.
        size_t start = text_.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
        if (eraseCue_) eraseCue_();
        speech_.speak(spokenName(text_.substr(start)), true);
        text_.erase(start);
        // Queued without interrupting, so the erased character is heard before "empty".
        if (text_.empty()) speech_.speak("empty", false);
    }

    static constexpr const char* KeysHelp =
        "Each letter you type is said back. Backspace erases the last one, Enter accepts, and Escape cancels.";

    Speech& speech_;
    // A reference to SpokenDialogs::eraseCue_, so the entry sees the current cue and must not
    // outlive the dialogs object.
    const std::function<void()>& eraseCue_;
    std::string prompt_;
    std::string text_;
    bool cancelled_ = false;
};

}  // namespace

void SpokenDialogs::messageBox(const std::string& title, const std::string& text) {
    // Written to standard error before anything is spoken.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    EnterToClose keys(pump_);
    speech_.speak(title, false);
    speech_.speak(text, false);
    // The result is ignored: closing the window ends the box just as Enter does.
    keys.runUntilAnswered();
}

std::string SpokenDialogs::inputBox(const std::string& prompt, const std::string& /*title*/, bool promptHeard) {
    TextEntry entry(pump_, speech_, eraseCue_, prompt);
    if (!promptHeard) speech_.speak(prompt, false);
    // A cancel and a close both give the same empty string.
    return entry.runUntilAnswered() ? entry.text() : std::string();
}

}  // namespace tinselor
