/*
 * Parses the text as IPv4, then as IPv6, and prints it back in the library's one spelling, with an
 * IPv4-mapped address turned into plain IPv4. clientAddress compares forwarded entries with the
 * trusted list in this form.
 */
#include "client_address.h"

#include <arpa/inet.h>

#include <algorithm>

namespace scores {

std::optional<std::string> canonicalAddress(std::string_view text) {
    const std::string address(text);
    char spelled[INET6_ADDRSTRLEN] = {};
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return inet_ntop(AF_INET, &v4, spelled, sizeof spelled);
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return std::nullopt;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        // The last 4 of the 16 bytes of ::ffff:a.b.c.d hold the IPv4 address, already in network
        // order.
        std::copy_n(v6.s6_addr + 12, 4, reinterpret_cast<unsigned char*>(&v4));
        return inet_ntop(AF_INET, &v4, spelled, sizeof spelled);
    }
    return inet_ntop(AF_INET6, &v6, spelled, sizeof spelled);
}

std::string clientAddress(const std::string& peer, const std::string* forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    const auto trusted = [&](const std::string& address) {
        return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
    };
    if (!forwardedFor || !trusted(peer)) return peer;
    std::string_view rest = *forwardedFor;
    // With an empty header the loop never runs, and the peer is the answer.
    std::string client = peer;
    while (!rest.empty()) {
        const size_t comma = rest.rfind(',');
        std::string_view entry = comma == std::string_view::npos ? rest : rest.substr(comma + 1);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
        const size_t first = entry.find_first_not_of(' ');
        entry = first == std::string_view::npos ? std::string_view{} : entry.substr(first);
        entry = entry.substr(0, entry.find_last_not_of(' ') + 1);
        // What a trusted proxy appended is an address; anything else came from further left,
        // from the client, and ends what can be believed.
        const auto address = canonicalAddress(entry);
        if (!address) return client;
        client = *address;
        if (!trusted(client)) return client;
    }
    // Every entry was a trusted proxy, so the leftmost one is the answer.
    return client;
}

}  // namespace scores
