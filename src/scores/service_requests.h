#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tinselor {

// The requests the game sends to its web service: paths and queries to append to the service's
// base address. Every value is percent-encoded, so no name can add to or cut a query.

inline constexpr const char* kEasyBoardId = "tinselore";
inline constexpr const char* kHardBoardId = "tinselori";

// Every byte but the unreserved letters, digits and "-._~" as "%" and two upper-case hex digits.
std::string percentEncoded(std::string_view text);

std::string scorePostRequest(std::string_view boardId, std::string_view player, int32_t score);
std::string boardRequest(std::string_view boardId);
std::string versionRequest();

// The service's base address without the "/" that would double the one every request begins with.
std::string serviceBase(std::string address);

}  // namespace tinselor
