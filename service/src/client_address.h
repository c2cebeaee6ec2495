#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

// One spelling per address, so that "::ffff:10.0.0.1", "10.0.0.1" and an IPv6 address written
// with or without its zeros compare equal; nullopt for anything that is not an address.
std::optional<std::string> canonicalAddress(std::string_view text);

// Who a request comes from. The peer is believed unless it is one of `trustedProxies` (in
// canonical form); then X-Forwarded-For is read from its end, since each proxy appends the
// address it saw: the first entry that is not itself a trusted proxy is the client. What a
// client wrote at the front of the header is never reached.
std::string clientAddress(const std::string& peer, const std::string* forwardedFor,
                          const std::vector<std::string>& trustedProxies);

}  // namespace scores
