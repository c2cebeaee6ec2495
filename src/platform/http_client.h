#pragma once
#include <string>

namespace tinselor {

// Web requests to the game's service. One blocking GET at a time: the game waits for the answer.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The whole body of a successful answer; an empty text on any failure, never an exception.
    virtual std::string get(const std::string& url) = 0;
};

}  // namespace tinselor
