#pragma once
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace scores {

// "2026-12-13T09:41:07.250Z": UTC, to the millisecond, so that lines from hosts in other zones
// and from the proxy's log line up.
std::string isoTime(std::chrono::system_clock::time_point when);

// The request log: one line per write, each begun with its time. Written to a stream as it is,
// or to a file that is kept bounded: once it passes its limit it becomes FILE.1 (replacing the
// one before) and a new FILE is begun, so that at most about twice the limit is ever kept.
// Safe to call from many threads.
class RequestLog {
public:
    explicit RequestLog(std::FILE* stream) : stream_(stream) {}
    // nullptr-like (ok() false) when the file cannot be opened.
    RequestLog(std::string path, long long limitBytes);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool ok() const { return stream_ != nullptr; }
    void write(std::chrono::system_clock::time_point when, std::string_view line);

private:
    void startAnew();

    std::string path_;
    long long limitBytes_ = 0;
    bool owned_ = false;
    std::FILE* stream_ = nullptr;
    long long written_ = 0;
    std::mutex lock_;
};

}  // namespace scores
