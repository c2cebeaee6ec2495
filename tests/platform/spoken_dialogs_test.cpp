/*
 * Tests SpokenDialogs. inputBox and messageBox take the keyboard from the game by swapping the
 * pump's input sink. They speak prompts and typed characters, then hand the keyboard back on
 * Enter, Escape, a window close or an exception. ScriptedPump feeds one scripted input per wait().
 * RecordingSpeech logs each text with its interrupt flag. GameKeys plays the game's handler and
 * counts any key that leaks to it.
 */
#include "platform/spoken_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace tinselor {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Each wait() delivers the next scripted input to whoever holds the keyboard then. Running out of
// script throws, so a dialog that never returns fails the test instead of hanging it.
class ScriptedPump : public EventPump {
public:
    // std::exchange hands back the previous holder, which is how a dialog can later restore the
    // game's handler.
    InputSink* setInputSink(InputSink* sink) override { return std::exchange(sink_, sink); }
    std::unique_ptr<Timer> createTimer() override { return nullptr; }
    void yieldOnce() override {}
    void wake() override {}
    void wait() override {
        // Throwing rather than blocking turns a dialog that never returns into a test failure.
        if (script_.empty()) throw std::runtime_error("the dialog waited past the end of the script");
        auto step = std::move(script_.front());
        script_.pop_front();
        // The step goes to whoever holds the keyboard at this moment. With no sink, the step is
        // used up and dropped.
        if (sink_) step(*sink_);
    }

    // One step is a whole key press, down then up.
    ScriptedPump& press(int16_t code) {
        script_.push_back([code](InputSink& sink) {
            sink.onKeyDown(code, 0);
            sink.onKeyUp(code, 0);
        });
        return *this;
    }
    // Text input is a separate event from key presses, carries UTF-8, and may hold several
    // characters at once.
    ScriptedPump& type(std::string utf8) {
        script_.push_back([utf8](InputSink& sink) { sink.onTextInput(utf8); });
        return *this;
    }
    ScriptedPump& closeWindow() {
        script_.push_back([](InputSink& sink) { sink.onCloseRequested(); });
        return *this;
    }

    InputSink* sink() const { return sink_; }
    size_t stepsLeft() const { return script_.size(); }

private:
    InputSink* sink_ = nullptr;
    std::deque<std::function<void(InputSink&)>> script_;
};

class RecordingSpeech : public Speech {
public:
    // Records the text and whether it cuts off current speech, and always reports success.
    bool speak(const std::string& text, bool interrupt) override {
        said.emplace_back(text, interrupt);
        return true;
    }
    bool speaking() const override { return false; }
    void silence() override {}
    void setVolume(int32_t) override {}
    void setRate(int32_t) override {}
    bool useDesktopVoice(bool desktop) override { return !desktop; }

    std::vector<std::pair<std::string, bool>> said;
};

// The game's own keyboard handler, which must get the keyboard back.
class GameKeys : public InputSink {
public:
    explicit GameKeys(ScriptedPump& pump) : pump_(pump) {}
    void onKeyDown(int16_t, int16_t) override { ++keysSeen; }
    void onKeyUp(int16_t, int16_t) override {}
    void onCloseRequested() override {
        // True only if the dialog gave the keyboard back before passing the close on.
        closeSeenWhileHoldingKeyboard = pump_.sink() == this;
        ++closes;
    }

    int keysSeen = 0;
    int closes = 0;
    bool closeSeenWhileHoldingKeyboard = false;

private:
    ScriptedPump& pump_;
};

class SpokenDialogsTest : public ::testing::Test {
protected:
    // The game holds the keyboard before each dialog, so every test can check that it gets it
    // back.
    void SetUp() override { pump.setInputSink(&game); }

    ScriptedPump pump;
    RecordingSpeech speech;
    GameKeys game{pump};
    // Declared after pump and speech, so both exist before the dialogs are built from them.
    SpokenDialogs dialogs{pump, speech};
};

TEST_F(SpokenDialogsTest, InputBoxLeavesAPromptJustHeardFromARecordingUnspoken) {
    pump.type("x").press(vk::Return);

    // The third argument marks the prompt as already heard, so it is not spoken.
    EXPECT_EQ(dialogs.inputBox("Type your name", "", true), "x");

    EXPECT_THAT(speech.said, ElementsAre(Pair("x", true)));
}

TEST_F(SpokenDialogsTest, InputBoxSpeaksThePromptAfterWhatIsSaidAndEchoesEveryCharacter) {
    pump.type("A").type("b").type(" ").type(".").type("é").press(vk::Return);

    EXPECT_EQ(dialogs.inputBox("Type your name", "New high score"), "Ab .é");

    // The prompt is queued without interrupting. Each typed character interrupts. Space and dot
    // are spoken as words, and "é" is echoed as it arrived.
    EXPECT_THAT(speech.said, ElementsAre(Pair("Type your name", false), Pair("A", true), Pair("b", true),
                                         Pair("space", true), Pair("dot", true), Pair("é", true)));
    EXPECT_EQ(pump.sink(), &game);
    EXPECT_EQ(game.keysSeen, 0);
}

TEST_F(SpokenDialogsTest, TextArrivingSeveralCharactersAtOnceIsEchoedWhole) {
    pump.type("x,y").press(vk::Return);

    EXPECT_EQ(dialogs.inputBox("Name", ""), "x,y");
    // One input of several characters makes one utterance, with its punctuation named: "x,y"
    // becomes "x comma y".
    EXPECT_THAT(speech.said, ElementsAre(Pair("Name", false), Pair("x comma y", true)));
}

TEST_F(SpokenDialogsTest, BackspaceRemovesWholeCharactersAndSaysWhichOne) {
    // Three characters of one, three and two UTF-8 bytes, then four backspaces. Each backspace
    // names the character it removed.
    pump.type("a").type("日").type("ß").press(vk::Back).press(vk::Back).press(vk::Back).press(vk::Back).type("z").press(
        vk::Return);

    EXPECT_EQ(dialogs.inputBox("Name", ""), "z");

    // Erasing the last character queues "empty" after its name. A backspace on an empty answer
    // says "empty", interrupting.
    EXPECT_THAT(speech.said, ElementsAre(Pair("Name", false), Pair("a", true), Pair("日", true), Pair("ß", true),
                                         Pair("ß", true), Pair("日", true), Pair("a", true), Pair("empty", false),
                                         Pair("empty", true), Pair("z", true)));
}

TEST_F(SpokenDialogsTest, EachCharacterErasedPlaysTheEraseCueBeforeItIsNamed) {
    // The cue writes a marker into the same log, so its order relative to speech shows.
    dialogs.setEraseCue([this] { speech.said.emplace_back("(erase cue)", false); });
    pump.type("ab").press(vk::Back).press(vk::Back).press(vk::Back).type("c").press(vk::Return);

    EXPECT_EQ(dialogs.inputBox("Name", "", true), "c");

    // "ab" came as one input, so it is echoed as "a b". The cue precedes each name, and the
    // backspace on an empty answer gets no cue.
    EXPECT_THAT(speech.said,
                ElementsAre(Pair("a b", true), Pair("(erase cue)", false), Pair("b", true), Pair("(erase cue)", false),
                            Pair("a", true), Pair("empty", false), Pair("empty", true), Pair("c", true)))
        << "nothing to erase: no cue, only the word";
}

TEST_F(SpokenDialogsTest, OnlyTypingBackspaceEnterEscapeAndF1DoAnything) {
    pump.type("q").press(vk::Left).press(vk::A).press(vk::Space).press(vk::Return);

    EXPECT_EQ(dialogs.inputBox("Name", ""), "q");
    // Only the spoken prompt and the echoed "q" are said. Left, the A key and Space neither type
    // nor speak.
    EXPECT_EQ(speech.said.size(), 2u);
    EXPECT_EQ(game.keysSeen, 0);
}

// Even when the prompt came from a recording, and whatever was typed stays.
TEST_F(SpokenDialogsTest, F1SaysThePromptAgainWithTheKeysOfTheDialog) {
    pump.type("q").press(vk::F1).type("r").press(vk::Return);

    EXPECT_EQ(dialogs.inputBox("Type your name", "", true), "qr");

    // The entries are "q", the F1 text and "r". The prompt itself was not spoken, because it was
    // marked as heard.
    ASSERT_EQ(speech.said.size(), 3u);
    EXPECT_THAT(speech.said[1].first, ::testing::StartsWith("Type your name "));
    for (const char* key : {"Backspace", "Enter", "Escape"})
        EXPECT_THAT(speech.said[1].first, ::testing::HasSubstr(key));
    EXPECT_TRUE(speech.said[1].second) << "it cuts what was being said";
    EXPECT_EQ(game.keysSeen, 0);
}

TEST_F(SpokenDialogsTest, EscapeCancelsWithAnEmptyAnswer) {
    pump.type("abc").press(vk::Escape).press(vk::Return);

    // Escape returns an empty answer whatever was typed.
    EXPECT_EQ(dialogs.inputBox("Name", ""), "");
    // The Return after Escape is never read.
    EXPECT_EQ(pump.stepsLeft(), 1u);
    EXPECT_EQ(pump.sink(), &game);
}

TEST_F(SpokenDialogsTest, ClosingTheWindowEndsEitherDialogAndReachesTheGame) {
    pump.type("abc").closeWindow();
    // A close ends inputBox with an empty answer and is passed on to the game.
    EXPECT_EQ(dialogs.inputBox("Name", ""), "");
    EXPECT_EQ(game.closes, 1);
    EXPECT_TRUE(game.closeSeenWhileHoldingKeyboard);

    pump.closeWindow();
    ::testing::internal::CaptureStderr();
    dialogs.messageBox("Error", "Something went wrong");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.closes, 2);
    EXPECT_TRUE(game.closeSeenWhileHoldingKeyboard);
    EXPECT_EQ(pump.sink(), &game);
}

TEST_F(SpokenDialogsTest, MessageBoxSpeaksAndWaitsForEnter) {
    // Space, Escape and Down are ignored. The first Return ends the box, and the second is left
    // unread.
    pump.press(vk::Space).press(vk::Escape).press(vk::Down).press(vk::Return).press(vk::Return);

    ::testing::internal::CaptureStderr();
    dialogs.messageBox("Missing sound", "sounds/intro.wav could not be found.");
    const std::string written = ::testing::internal::GetCapturedStderr();

    // messageBox writes "title: text" and a newline to stderr, and queues the title and then the
    // text, neither interrupting.
    EXPECT_EQ(written, "Missing sound: sounds/intro.wav could not be found.\n");
    EXPECT_THAT(speech.said,
                ElementsAre(Pair("Missing sound", false), Pair("sounds/intro.wav could not be found.", false)));
    EXPECT_EQ(pump.stepsLeft(), 1u);
    EXPECT_EQ(pump.sink(), &game);
    EXPECT_EQ(game.keysSeen, 0);
}

TEST_F(SpokenDialogsTest, TheKeyboardComesBackWhenAnExceptionPassesThrough) {
    // An empty script makes the pump throw, as a handler deeper in the game might.
    EXPECT_THROW(dialogs.inputBox("Name", ""), std::runtime_error);
    // The keyboard is back with the game even though the exception passed through inputBox.
    EXPECT_EQ(pump.sink(), &game);

    ::testing::internal::CaptureStderr();
    EXPECT_THROW(dialogs.messageBox("Error", "text"), std::runtime_error);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(pump.sink(), &game);
}

}  // namespace
}  // namespace tinselor
