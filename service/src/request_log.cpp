/*
 * Writes time-stamped lines to a borrowed stream or to a file it owns and rotates. write stamps
 * the line, then, under the lock, rotates if the line would pass the limit, appends, flushes and
 * counts the bytes.
 */
#include "request_log.h"

#include <cstdio>
#include <ctime>

namespace scores {

std::string isoTime(std::chrono::system_clock::time_point when) {
    const auto sinceEpoch = when.time_since_epoch();
    const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
    // Milliseconds past the second: 1,000,250 ms since the epoch gives 1000 seconds and 250. A
    // time before the epoch can make this negative, and that is printed as 000.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis < 0 ? 0 : millis));
    return text;
}

RequestLog::RequestLog(std::string path, long long limitBytes)
    : path_(std::move(path)), limitBytes_(limitBytes), owned_(true), stream_(std::fopen(path_.c_str(), "a")) {
    if (stream_) {
        std::fseek(stream_, 0, SEEK_END);
        // Counting starts from the file's present size, so a restart does not let an existing file
        // grow a whole limit further.
        written_ = std::ftell(stream_);
    }
}

RequestLog::~RequestLog() {
    if (owned_ && stream_) std::fclose(stream_);
}

void RequestLog::write(std::chrono::system_clock::time_point when, std::string_view line) {
    const std::string stamped = isoTime(when) + " " + std::string(line) + "\n";
    std::lock_guard<std::mutex> hold(lock_);
    if (!stream_) return;
    // With a limit of 1000, 980 written and a 30-byte line, 1010 passes it and the file is
    // rotated. An empty file takes even an overlong line.
    if (owned_ && written_ > 0 && written_ + static_cast<long long>(stamped.size()) > limitBytes_) startAnew();
    // startAnew leaves the stream null if the new file cannot be opened, and from then on nothing
    // is written.
    if (!stream_) return;
    std::fwrite(stamped.data(), 1, stamped.size(), stream_);
    std::fflush(stream_);
    written_ += static_cast<long long>(stamped.size());
}

void RequestLog::startAnew() {
    std::fclose(stream_);
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    stream_ = std::fopen(path_.c_str(), "w");
    written_ = 0;
}

}  // namespace scores
