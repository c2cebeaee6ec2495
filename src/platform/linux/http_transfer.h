#pragma once
// What the game's side of a web request shares with the module that runs it through libcurl
// (tinselor-http.so). libcurl and the TLS libraries behind it are most of what the program links:
// loaded at start, they would hold back the first sound by more than the rest of the start-up
// together, so they are loaded with the module, by the first request, on that request's thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tinselor {

// Every answer is treated as hostile: a body larger than the cap, an answer slower than the
// time-out, an error status or a redirect all give the empty text.
struct HttpLimits {
    int64_t timeoutMs = 60'000;
    size_t maxBodyBytes = 64 * 1024;
    // Certificate authorities to trust for https, as a PEM file; empty for the system's own.
    std::string caFile;
};

// Shared by the call the game holds and the thread that runs it. The thread writes the results
// before it sets `finished`; the game reads them only after it has seen `finished`.
struct HttpTransfer {
    std::string url;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> finished{false};
    std::string body;
    bool reachedService = false;
};

// The module's one entry point: runs the transfer to its end (or until it is abandoned) and
// fills in its results, but leaves `finished` to the caller.
using PerformHttpTransfer = void (*)(HttpTransfer& transfer, const HttpLimits& limits);
inline constexpr const char* kPerformHttpTransferSymbol = "tinselor_perform_http_transfer";

}  // namespace tinselor
