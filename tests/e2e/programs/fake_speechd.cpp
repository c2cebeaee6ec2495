// The tests' fake speech-dispatcher as a program of its own, for the scripts that run the real
// game against it: it listens on the given socket until SIGTERM or SIGINT.
// Usage: fake_speechd SOCKET [--hang-from COMMAND]   ("" hangs at once, "SPEAK" after the handshake)
#include <signal.h>

#include <cstdio>
#include <string>

#include "support/fake_speech_dispatcher.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--hang-from")) {
        std::fprintf(stderr, "Usage: fake_speechd SOCKET [--hang-from COMMAND]\n");
        return 2;
    }
    // Taken by sigwait below, never by a handler, in every thread the server starts.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    tinselor::testing::FakeSpeechDispatcher server(argv[1]);
    if (argc == 4) server.hangFrom(argv[3]);
    int signal = 0;
    sigwait(&ending, &signal);
    return 0;
}
