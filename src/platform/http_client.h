#pragma once
#include <memory>
#include <string>

namespace tinselor {

// One GET under way. It runs away from the game thread, so the game keeps its window and keys
// while it waits; its end wakes the event pump. Destroying a call that has not finished
// abandons it: nothing of it reaches the game any more.
class HttpCall {
public:
    virtual ~HttpCall() = default;
    virtual bool finished() const = 0;
    // Once finished: the whole body of a successful answer, an empty text on any failure.
    virtual std::string body() const = 0;
    // Once finished: false when no answer came at all (no such host, no connection, nothing
    // heard before the time-out). A call that could not reach the service tells the caller that
    // another one now would most likely wait just as long for nothing.
    virtual bool reachedService() const = 0;
};

// Web requests to the game's service.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpCall> start(const std::string& url) = 0;
};

}  // namespace tinselor
