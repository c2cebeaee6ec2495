/*
 * Builds the paths and queries sent to the web service; each value in them passes through
 * percentEncoded. serviceBase trims the configured address so that a request path can be appended.
 */
#include "scores/service_requests.h"

namespace tinselor {

std::string percentEncoded(std::string_view text) {
    // A space, 0x20, becomes "%20"; a two-byte UTF-8 letter becomes two escapes.
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        // The unsigned byte keeps the shift and mask in 0..15 for bytes above 127.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string scorePostRequest(std::string_view boardId, std::string_view player, int32_t score) {
    return "/hiscore/hiscore.php?action=addNew&gameID=" + percentEncoded(boardId) +
           "&userID=" + percentEncoded(player) + "&score=" + percentEncoded(std::to_string(score));
}

std::string boardRequest(std::string_view boardId) {
    return "/hiscore/hiscore.php?gameID=" + percentEncoded(boardId) +
           "&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit";
}

std::string versionRequest() { return "/games.php?action=checkver&game=Tinselor"; }

std::string serviceBase(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace tinselor
