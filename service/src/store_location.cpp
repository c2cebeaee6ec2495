/*
 * Tells a PostgreSQL connection URL from an SQLite file path by its scheme, and hides any password
 * in such a URL before it is shown. maskedLocation works on a copy: first the password in the user
 * part of the authority, then the value of each "password=" query parameter, becomes "***"; a
 * location that is not a PostgreSQL URL comes back unchanged.
 */
#include "store_location.h"

namespace scores {
namespace {

constexpr std::string_view kMask = "***";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool isPostgresLocation(std::string_view location) {
    return startsWith(location, "postgresql://") || startsWith(location, "postgres://");
}

std::string maskedLocation(std::string_view location) {
    if (!isPostgresLocation(location)) return std::string(location);
    std::string masked(location);
    const size_t authority = masked.find("://") + 3;
    const size_t authorityEnd = std::min(masked.find_first_of("/?", authority), masked.size());
    // The last '@' and the first ':' after the scheme bound the password, so a password that holds
    // '@' or ':' is masked whole; with no colon before the '@' there is no password and nothing
    // changes.
    const size_t at = masked.rfind('@', authorityEnd - 1);
    if (at != std::string::npos && at >= authority) {
        const size_t colon = masked.find(':', authority);
        if (colon < at) masked.replace(colon + 1, at - colon - 1, kMask);
    }
    // A password given as a parameter: "?password=..." or "&password=...".
    const size_t query = masked.find('?');
    // Starts at the '?' and then steps through each '&' in turn, so a "password=" parameter is
    // found at any position in the query.
    for (size_t at = query; at != std::string::npos && at < masked.size(); at = masked.find('&', at + 1)) {
        const std::string_view rest = std::string_view(masked).substr(at + 1);
        if (!startsWith(rest, "password=")) continue;
        // 9 is the length of "password="; the value runs to the next '&' or to the end.
        const size_t value = at + 1 + 9;
        const size_t valueEnd = std::min(masked.find('&', value), masked.size());
        masked.replace(value, valueEnd - value, kMask);
    }
    return masked;
}

}  // namespace scores
