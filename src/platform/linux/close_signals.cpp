/*
 * Turns SIGTERM, SIGINT and SIGHUP into one call of requestClose_ from a watcher thread. The
 * signals are blocked so a signalfd can read them. An eventfd wakes the watcher to stop when the
 * object is destroyed. blockInThisAndLaterThreads must run before other threads start, as each
 * thread inherits the mask it was created with.
 */
#include "platform/linux/close_signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tinselor {
namespace {

sigset_t closeSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

std::runtime_error systemError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A program started from the game (a speech daemon spawned by its library) inherits the mask and
// would never hear these signals; it gets them back in the child, before it runs anything.
void unblockInChild() {
    const sigset_t set = closeSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void CloseSignals::blockInThisAndLaterThreads() {
    const sigset_t set = closeSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Registered as a child-side fork handler, so it runs in every child forked after this.
    pthread_atfork(nullptr, nullptr, unblockInChild);
}

CloseSignals::CloseSignals(std::function<void()> requestClose) : requestClose_(std::move(requestClose)) {
    const sigset_t set = closeSignalSet();
    signalFd_ = signalfd(-1, &set, SFD_CLOEXEC);
    // A signalfd only receives signals that are blocked, hence the mask set beforehand.
    if (signalFd_ < 0) throw systemError("Cannot watch for close signals");
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0) {
        // Built before close so the message carries eventfd's errno.
        const std::runtime_error error = systemError("Cannot watch for close signals");
        ::close(signalFd_);
        throw error;
    }
    watcher_ = std::thread([this] { watch(); });
}

CloseSignals::~CloseSignals() {
    const uint64_t one = 1;
    // Any nonzero count makes the eventfd readable, waking the watcher; join then waits for it to
    // return.
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    watcher_.join();
    ::close(stopFd_);
    ::close(signalFd_);
}

void CloseSignals::watch() {
    bool closeRequested = false;
    for (;;) {
        pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop request is checked first, so destruction ends the watcher even with a signal
        // pending.
        if (fds[1].revents != 0) return;
        signalfd_siginfo info;
        if (::read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        // A second signal exits at once, skipping destructors, with the shell's code: SIGINT (2)
        // gives 130.
        if (closeRequested) _exit(128 + static_cast<int>(info.ssi_signo));
        closeRequested = true;
        requestClose_();
    }
}

}  // namespace tinselor
